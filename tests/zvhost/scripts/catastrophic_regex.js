// A pattern that backtracks through every way of splitting the a's before
// it fails: far more steps than the time limit allows, and than the
// matcher's own limit of steps, whose error the script would end with
// otherwise.
var line = new Array(41).join("a");
/(a+)+b/.test(line);
