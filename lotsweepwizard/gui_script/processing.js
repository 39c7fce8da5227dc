// The batch itself: the host's processing of each source in turn.

// How far along the batch is in time, said every so often, not per source.
var PROGRESS_EVERY_MS = 5000;

// A time as a clock shows it: "0:42", "12:05", "1:02:05".
function duration(milliseconds) {
    var seconds = Math.round(milliseconds / 1000);
    var minutes = Math.floor(seconds / 60);
    var hours = Math.floor(minutes / 60);
    function twoDigits(value) {
        return (value < 10 ? "0" : "") + value;
    }
    return (hours > 0 ? hours + ":" + twoDigits(minutes % 60) : String(minutes)) + ":" + twoDigits(seconds % 60);
}

// The time that a batch has taken and, at the pace so far, what is left,
// after `done` of `total` sources: null while the last said was less than
// PROGRESS_EVERY_MS ago. `now` answers the time in milliseconds.
function BatchProgress(total, now) {
    this.total = total;
    this.now = now;
    this.started = now();
    this.said = this.started;
}

BatchProgress.prototype.sayAfter = function (done) {
    var at = this.now();
    if (done === 0 || at - this.said < PROGRESS_EVERY_MS) {
        return null;
    }
    this.said = at;
    var elapsed = at - this.started;
    return duration(elapsed) + " so far, about " + duration(elapsed * (this.total - done) / done) + " to go";
};

// Aligns each row in turn; a failure is logged and the next row goes on. A
// target that can no longer be read fails every later row aligned to it,
// in one line. The user's interruption stops the batch before the next row.
// Each row's line says how far along it is in time every few seconds.
// Answers whether it was interrupted.
function processBatch(batch, now) {
    var progress = new BatchProgress(batch.length, now);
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
        var time = progress.sayAfter(index);
        host.log((index + 1) + " of " + batch.length + ": " + row.source + " -> target " + row.target +
                 (time === null ? "" : " (" + time + ")"));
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
