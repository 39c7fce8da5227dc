// The target questions: a picked target that is a source of the batch is
// no longer one, nor counted among the sources that remain to be asked.

var host;

function pendingRows(sources) {
    return sources.map(function (source) { return new Row(source, source, { path: "", present: false }); });
}

checkCases("picking targets", [
    { sources: ["a.fmr", "b.fmr", "c.fmr", "t.fmr"], picks: ["t.fmr"], answers: [true],
      expected: { questions: ["Use t.fmr as the intra-session alignment target of the remaining 2 source files too? " +
                              "(No: ask for each)"],
                  rows: ["a.fmr -> t.fmr", "b.fmr -> t.fmr", "c.fmr -> t.fmr",
                         "t.fmr left out: it is the intra-session alignment target of a.fmr"] } },
    { sources: ["a.fmr", "b.fmr"], picks: ["b.fmr"], answers: [],
      expected: { questions: [], rows: ["a.fmr -> b.fmr", "b.fmr left out: it is the intra-session alignment target of a.fmr"] } },
    { sources: ["a.fmr", "b.fmr", "c.fmr"], picks: ["t.fmr"], answers: [true],
      expected: { questions: ["Use t.fmr as the intra-session alignment target of the remaining 2 source files too? " +
                              "(No: ask for each)"],
                  rows: ["a.fmr -> t.fmr", "b.fmr -> t.fmr", "c.fmr -> t.fmr"] } }
], function (item) {
    var questions = [];
    var picks = item.picks.slice();
    var answers = item.answers.slice();
    host = standInHost({
        setString: function () {},
        executePlugin: function () {},
        getInt: function () { return 0; },
        getString: function () { return picks.shift(); },
        fileIdentity: function (path) { return path; },
        askYesNo: function (question) { questions.push(question); return answers.shift(); }
    });
    var rows = pendingRows(item.sources);
    pickTargets(rows);
    return {
        questions: questions,
        rows: rows.map(function (row) {
            return row.isPending() ? row.source + " -> " + row.target : row.source + " " + row.state.outcome + ": " + row.reason;
        })
    };
});
