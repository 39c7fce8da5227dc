// A row's state: pending until settled, settled once.

function pendingRow(source) {
    return new Row(source, source, { path: source + ".result", present: false });
}

checkCases("settling rows", [
    { states: [RowState.PROCESSED], expected: { state: "processed", pending: false, hasResult: true } },
    { states: [RowState.ALREADY_PROCESSED], expected: { state: "already processed", pending: false, hasResult: true } },
    { states: [RowState.FAILED], expected: { state: "failed", pending: false, hasResult: false } },
    { states: [RowState.LEFT_OUT], expected: { state: "left out", pending: false, hasResult: false } },
    { states: [], expected: { state: "", pending: true, hasResult: false } },
    { states: [RowState.LEFT_OUT, RowState.PROCESSED],
      expected: { error: "Error: s.fmr is left out already, so it cannot be processed" } }
], function (item) {
    var row = pendingRow("s.fmr");
    try {
        for (var index = 0; index < item.states.length; index++) {
            row.settle(item.states[index], "");
        }
    } catch (error) {
        return { error: String(error) };
    }
    return { state: row.state.outcome, pending: row.isPending(), hasResult: row.hasResult() };
});

checkCases("rows to process and counts", [
    { expected: { pending: ["b.fmr"], failed: 2, processed: 0 } }
], function () {
    var rows = ["a.fmr", "b.fmr", "c.fmr"].map(pendingRow);
    rows[0].settle(RowState.FAILED, "");
    rows[2].settle(RowState.FAILED, "");
    return {
        pending: rowsToProcess(rows).map(function (row) { return row.source; }),
        failed: countOf(rows, RowState.FAILED),
        processed: countOf(rows, RowState.PROCESSED)
    };
});
