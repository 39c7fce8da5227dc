// What tells a list of sources from a file that names none, and which code
// page a list of 8-bit text was saved in.

var host;

// `count` entries, the first `missing` of them naming no file that is there.
function entriesNaming(count, missing) {
    var entries = [];
    for (var index = 0; index < count; index++) {
        entries.push({ name: (index < missing ? "gone" : "s") + index + ".fmr", target: "", line: index + 2 });
    }
    return entries;
}

function thereUnlessGone(path) {
    return /\/gone\d+\.fmr$/.test(path) ? "no such file" : null;
}

// More than half of a full sample must miss; a shorter list is checked
// name by name, and a name that is no functional project misses too.
checkCases("no list of sources", [
    { count: 100, missing: 0, expected: null },
    { count: 100, missing: 50, expected: null },
    { count: 100, missing: 51,
      expected: "is no list of source files: 51 of its first 100 names are no functional project that is there, " +
                "the first on line 2 (gone0.fmr)" },
    { count: 99, missing: 99, expected: null },
    { count: 5000, missing: 5000,
      expected: "is no list of source files: 100 of its first 100 names are no functional project that is there, " +
                "the first on line 2 (gone0.fmr)" }
], function (item) {
    host = standInHost({ checkReadable: thereUnlessGone });
    return whyNoListOfSources(entriesNaming(item.count, item.missing), "/lab/");
});

checkCases("a name that is no functional project", [
    { name: "0.0025", expected: false },
    { name: "s01.fmr", expected: true },
    { name: "gone1.fmr", expected: false }
], function (item) {
    host = standInHost({ checkReadable: thereUnlessGone });
    return namesAnExistingProject({ path: "/lab/" + item.name });
});

// The host reads "M?ller.fmr" as each code page has it; the file is there
// under one of them only, or none.
checkCases("code page of the names", [
    { there: "M\u00dcller.fmr", expected: { encoding: "Windows-1252", reads: [] } },
    { there: "M\u00fcller.fmr", expected: { encoding: "DOS 850", reads: ["Mac Roman", "DOS 850"] } },
    { there: "none", expected: { encoding: "Windows-1252", reads: ["Mac Roman", "DOS 850", "DOS 437"] } }
], function (item) {
    var names = { "Windows-1252": "M\u00dcller.fmr", "Mac Roman": "M\u00c5ller.fmr", "DOS 850": "M\u00fcller.fmr",
                  "DOS 437": "M\u00fcller.fmr" };
    var reads = [];
    host = standInHost({
        checkReadable: function (path) { return path === "/lab/" + item.there ? null : "no such file"; },
        readListText: function (path, options) {
            reads.push(options.encoding);
            return { text: names[options.encoding] + "\n", encoding: options.encoding, whole: true,
                     otherEncodings: [] };
        }
    });
    var first = { text: names["Windows-1252"] + "\n", encoding: "Windows-1252", whole: true,
                  otherEncodings: ["Mac Roman", "DOS 850", "DOS 437"] };
    return { encoding: inTheCodePageOfItsNames("/lab/list.txt", first, "/lab/", 0).read.encoding, reads: reads };
});

// A long list of 8-bit text is judged by its head in the code page of its
// names, so that a Mac Roman list is not taken for no list at all because
// Windows-1252 spells its names otherwise.
checkCases("a long list in another code page", [
    { names: 150, expected: { sources: 150, logged: ["The text file /lab/list.txt was read as Mac Roman, not UTF-8: " +
                                                     "its names are found so, not as Windows-1252"] } }
], function (item) {
    var letters = { "Windows-1252": "\u0178", "Mac Roman": "\u00fc", "DOS 850": "\u00a3", "DOS 437": "\u00a3" };
    function textIn(encoding, count) {
        var lines = [];
        for (var index = 0; index < count; index++) {
            lines.push("M" + letters[encoding] + "ller_run" + index + ".fmr");
        }
        return lines.join("\r\n") + "\r\n";
    }
    host = standInHost({
        checkReadable: function (path) { return path.indexOf("\u00fc") >= 0 ? null : "no such file"; },
        readListText: function (path, options) {
            var encoding = options !== undefined && options.encoding !== undefined ? options.encoding : "Windows-1252";
            var head = options !== undefined && options.headBytes !== undefined;
            return { text: textIn(encoding, head ? 120 : item.names), encoding: encoding, whole: !head,
                     otherEncodings: encoding === "Windows-1252" ? ["Mac Roman", "DOS 850", "DOS 437"] : [] };
        }
    });
    var list = readList("/lab/list.txt");
    return list.error !== undefined ? list : { sources: list.entries.length, logged: host.logged };
});

// A file whose head names no sources is never read whole: a huge one costs
// no more than its head.
checkCases("a file that is no list, by its head alone", [
    { expected: { error: "is no list of source files: 100 of its first 100 names are no functional project that " +
                         "is there, the first on line 1 (0.0025)" } }
], function () {
    host = standInHost({
        checkReadable: function () { return "no such file"; },
        readListText: function (path, options) {
            if (options === undefined || options.headBytes === undefined) {
                return { error: "was read whole" };
            }
            return { text: new Array(1001).join("0.0025\n"), encoding: "UTF-8", whole: false, otherEncodings: [] };
        }
    });
    return readList("/lab/ecg.txt");
});

// A list whose lines name files with separators: what is there decides
// between a plain list and a table without a header; a byte order mark at
// a line's start, left by joined files, is no part of the name.
checkCases("names, rows and joined files", [
    { text: "run1,final.fmr\nrun2,final.fmr\n", there: ["run1,final.fmr", "run2,final.fmr"],
      expected: { names: ["run1,final.fmr", "run2,final.fmr"], overview: null, marks: [] } },
    { text: "s01.fmr,t01.fmr\n", there: ["s01.fmr", "t01.fmr", "s02.fmr"],
      expected: { error: "is a table without a header row, and column 1 and column 2 both name functional projects " +
                         "that are there: add a header row that heads the column of the source files \"File\" and " +
                         "that of their intra-session alignment targets \"Target\"" } },
    { text: "s01.fmr\n\ufeffs03.fmr\n\ufeff\ufeffs04.fmr\n", there: ["s01.fmr", "s03.fmr"],
      expected: { names: ["s01.fmr", "s03.fmr", "\ufeffs04.fmr"], overview: null, marks: [2, 3] } }
], function (item) {
    host = standInHost({
        checkReadable: function (path) { return item.there.indexOf(path.substring(5)) >= 0 ? null : "no such file"; }
    });
    var list = entriesOfText(item.text, "/lab/");
    return list.error !== undefined ? { error: list.error }
                                    : { names: list.entries.map(function (entry) { return entry.name; }),
                                        overview: list.overview, marks: list.marks };
});
