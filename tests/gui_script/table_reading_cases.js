// The names that lists hold, as lab tools and users write them.

// What a list's text yields: its separator, then each entry as
// [name, target, line], or the table's error.
function entriesOf(text) {
    var lines = linesOf(text);
    var separator = separatorOf(lines);
    var list = separator === null ? { entries: plainEntries(lines) } : tableEntries(text, separator);
    if (list.error !== undefined) {
        return { separator: separator, error: list.error };
    }
    return {
        separator: separator,
        entries: list.entries.map(function (entry) { return [entry.name, entry.target, entry.line]; })
    };
}

checkCases("plain lists", [
    { text: "s01.fmr\r\ns02.fmr\r\n", expected: { separator: null, entries: [["s01.fmr", "", 1], ["s02.fmr", "", 2]] } },
    { text: "# runs\n\n  s01.fmr  \n", expected: { separator: null, entries: [["s01.fmr", "", 3]] } },
    { text: "\"C:\\data\\s01.fmr\"\r", expected: { separator: null, entries: [["C:\\data\\s01.fmr", "", 1]] } },
    { text: "run 1, part 2.fmr\nrun 3.fmr", expected: { separator: null, entries: [["run 1, part 2.fmr", "", 1],
                                                                                     ["run 3.fmr", "", 2]] } }
], function (item) { return entriesOf(item.text); });

checkCases("tables", [
    { text: "File,Target\r\ns01.fmr,t01.fmr\r\ns02.fmr,\r\n",
      expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2], ["s02.fmr", "", 3]] } },
    { text: "Subject\tSession\tRun\tFile\nS01\t1\t1\ts01.fmr\n",
      expected: { separator: "\t", entries: [["s01.fmr", "", 2]] } },
    { text: "TARGET,Path\nt01.fmr,s01.fmr\n", expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2]] } },
    { text: "s01.fmr,S01,1\ns02.fmr,S01,2\n",
      expected: { separator: ",", entries: [["s01.fmr", "", 1], ["s02.fmr", "", 2]] } },
    { text: "File\ns01.fmr\n", expected: { separator: "\t", entries: [["s01.fmr", "", 2]] } },
    { text: "File,Target\n\"a, \"\"b\"\".fmr\",t.fmr\n",
      expected: { separator: ",", entries: [["a, \"b\".fmr", "t.fmr", 2]] } },
    { text: "File,Note\n\"s01.fmr\",\"two\r\nlines\"\ns02.fmr,x\n",
      expected: { separator: ",", entries: [["s01.fmr", "", 2], ["s02.fmr", "", 4]] } },
    { text: "File,Target\n# a comment, with a comma\ns01.fmr,t01.fmr\n,\n",
      expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 3]] } },
    { text: "File,Target\n\"s01.fmr,t01.fmr\n",
      expected: { separator: ",", error: "is not a table that can be read: the double quote that opens a field on line 2 " +
                                          "is never closed" } }
], function (item) { return entriesOf(item.text); });
