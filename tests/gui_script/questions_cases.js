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

// A list named from the root without a drive, as Wine names a Unix path, is
// on the drive that the system takes it on, and so are its names rooted
// without one, whatever drive the working folder is on.
checkCases("the list's drive", [
    { list: "/lab/lists/list.txt", full: "Z:\\lab\\lists\\list.txt", name: "\\data\\s01.fmr",
      expected: ["Z:\\lab\\lists\\list.txt", "Z:\\data\\s01.fmr"] },
    { list: "D:\\lab\\list.txt", full: "D:\\lab\\list.txt", name: "\\data\\s01.fmr",
      expected: ["D:\\lab\\list.txt", "D:\\data\\s01.fmr"] },
    { list: "/lab/list.txt", full: "/lab/list.txt", name: "s01.fmr", expected: ["/lab/list.txt", "/lab/s01.fmr"] }
], function (item) {
    var read = [];
    host = standInHost({
        setString: function () {},
        executePlugin: function () {},
        getInt: function () { return 0; },
        getString: function () { return item.list; },
        absolutePath: function (path) { return path === item.list ? item.full : path; },
        readListText: function (path) {
            read.push(path);
            return { text: item.name + "\r\n", encoding: "UTF-8", whole: true, otherEncodings: [] };
        },
        checkReadable: function () { return null; },
        fileIdentity: function (path) { return path; }
    });
    var source = sourcesFromTextFile().sources[0].source;
    return [read[0], source];
});

// A long batch is confirmed by its ends and its counts, the question right
// below them; a short one is listed whole.
checkCases("confirming a batch", [
    { size: 2, expected: ["Batch:", "  s0.fmr -> target t.fmr (from the list)", "  s1.fmr -> target t.fmr (from the list)",
                          "2 of 3 source files in the batch"] },
    { size: 10000,
      expected: ["Batch:", "  s0.fmr -> target t.fmr (from the list)", "  s1.fmr -> target t.fmr (from the list)",
                 "  s2.fmr -> target t.fmr (from the list)", "  s3.fmr -> target t.fmr (from the list)",
                 "  s4.fmr -> target t.fmr (from the list)",
                 "  ... 9990 more source files, which the report lists with their targets once the batch has run",
                 "  s9995.fmr -> target t.fmr (from the list)", "  s9996.fmr -> target t.fmr (from the list)",
                 "  s9997.fmr -> target t.fmr (from the list)", "  s9998.fmr -> target t.fmr (from the list)",
                 "  s9999.fmr -> target t.fmr (from the list)", "10000 of 10001 source files in the batch",
                 "  10000 with their target from the list, 0 picked; 0 already processed and 1 left out, each named above"] }
], function (item) {
    var asked = [];
    host = standInHost({ askYesNo: function (question) { asked.push(question); return true; } });
    var rows = [];
    for (var index = 0; index < item.size; index++) {
        var row = new Row("s" + index + ".fmr", "s" + index, { path: "", present: false });
        row.nameTarget("t.fmr", "t");
        rows.push(row);
    }
    var missing = new Row("gone.fmr", "gone", { path: "", present: false });
    missing.settle(RowState.LEFT_OUT, "no such file");
    confirmBatch(rows, rows.concat([missing]));
    if (asked.length !== 1 || asked[0] !== "Process the " + sourceFiles(item.size) + "?") {
        fail("confirming a batch: asked " + asked.join(" | "));
    }
    return host.logged;
});
