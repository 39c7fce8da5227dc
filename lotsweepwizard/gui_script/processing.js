// The batch itself: the host's processing of each source in turn.

// Aligns each row in turn; a failure is logged and the next row goes on. A
// target that can no longer be read fails every later row aligned to it,
// in one line. The user's interruption stops the batch before the next row.
// Answers whether it was interrupted.
function processBatch(batch) {
    var lostTargets = {};
    for (var index = 0; index < batch.length; index++) {
        var row = batch[index];
        if (host.interrupted()) {
            for (var rest = index; rest < batch.length; rest++) {
                batch[rest].settle(RowState.LEFT_OUT, "the batch was interrupted before it");
            }
            host.log("Interrupted: " + sourceFiles(batch.length - index) + " not processed");
            return true;
        }
        var lost = lostTargets[keyOf(row.targetIdentity)];
        if (lost !== undefined) {
            row.settle(RowState.FAILED, lost);
            continue;
        }
        host.log((index + 1) + " of " + batch.length + ": " + row.source + " -> target " + row.target);
        var outcome = host.alignToTarget(row.source, row.target);
        if (outcome.error === undefined) {
            host.log("  written: " + outcome.path);
            row.result = outcome.path;
            row.settle(RowState.PROCESSED, "");
            continue;
        }
        host.log("  failed: " + outcome.error);
        row.settle(RowState.FAILED, outcome.error);
        var gone = host.checkReadable(row.target);
        if (gone !== null) {
            var later = 0;
            for (var next = index + 1; next < batch.length; next++) {
                later += batch[next].targetIdentity === row.targetIdentity ? 1 : 0;
            }
            lostTargets[keyOf(row.targetIdentity)] = "its intra-session alignment target " + row.target +
                                                      " can no longer be read: " + gone;
            if (later > 0) {
                host.log("  " + row.target + " can no longer be read (" + gone + "); " + later + " more " +
                         (later === 1 ? "source file aligned to it fails too" : "source files aligned to it fail too"));
            }
        }
    }
    return false;
}
