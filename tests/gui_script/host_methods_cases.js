// The table of host methods (lotsweepwizard/host_methods.md) names every
// method of the wizard's `host`, each with as many arguments as it takes,
// and no method that `host` lacks: a port that follows the table misses
// nothing.

// { name: argument count } of the table's rows.
function tabledMethods(text) {
    var methods = {};
    text.split("\n").forEach(function (line) {
        var row = /^\| `(\w+)` \| ([^|]*) \|/.exec(line);
        if (row !== null) {
            var argumentsText = row[2].replace(/^\s+|\s+$/g, "");
            methods[row[1]] = argumentsText === "none" ? 0 : argumentsText.split(",").length;
        }
    });
    return methods;
}

function hostMethods() {
    var methods = {};
    Object.keys(host).forEach(function (name) {
        if (typeof host[name] === "function") {
            methods[name] = host[name].length;
        }
    });
    return methods;
}

checkCases("host methods", [
    { expected: tabledMethods(readTextFile("host_methods.md")) }
], hostMethods);
