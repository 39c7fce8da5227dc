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
    return { encoding: inTheCodePageOfItsNames("/lab/list.txt", first, "/lab/").read.encoding, reads: reads };
});
