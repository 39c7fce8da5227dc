// The batch's lines in time: how far along it is, said every few seconds
// with an estimate of the rest, never per source.

var host;

checkCases("durations", [
    { milliseconds: 0, expected: "0:00" },
    { milliseconds: 42400, expected: "0:42" },
    { milliseconds: 725000, expected: "12:05" },
    { milliseconds: 3725000, expected: "1:02:05" }
], function (item) { return duration(item.milliseconds); });

// Ten sources that take a second each: the time is said on the line of the
// sixth, five seconds after the start, and not again before the end.
checkCases("progress in time", [
    { expected: ["1 of 10: s0.fmr -> target t.fmr", "2 of 10: s1.fmr -> target t.fmr", "3 of 10: s2.fmr -> target t.fmr",
                 "4 of 10: s3.fmr -> target t.fmr", "5 of 10: s4.fmr -> target t.fmr",
                 "6 of 10: s5.fmr -> target t.fmr (0:05 so far, about 0:05 to go)", "7 of 10: s6.fmr -> target t.fmr",
                 "8 of 10: s7.fmr -> target t.fmr", "9 of 10: s8.fmr -> target t.fmr", "10 of 10: s9.fmr -> target t.fmr"] }
], function () {
    var at = 0;
    host = standInHost({
        interrupted: function () { return false; },
        alignToTarget: function (source) {
            at++;
            return { path: source.replace(".fmr", "_aligned.fmr") };
        }
    });
    var batch = [];
    for (var index = 0; index < 10; index++) {
        var row = new Row("s" + index + ".fmr", "s" + index, { path: "", present: false });
        row.target = "t.fmr";
        row.targetIdentity = "t";
        batch.push(row);
    }
    processBatch(batch, function () { return at * 1000; });
    return host.logged.filter(function (line) { return / of 10: /.test(line); });
});
