// Tables of cases for the wizard's modules. A case is an object with an
// `expected` value; `check` answers what the module gives for the case.
// Values compare by their content, records whatever the order of their
// properties.

function canonical(value) {
    if (value === undefined) {
        return "undefined";
    }
    if (value === null || typeof value !== "object") {
        return JSON.stringify(value);
    }
    if (value instanceof Array) {
        return "[" + value.map(canonical).join(",") + "]";
    }
    var keys = Object.keys(value).sort();
    return "{" + keys.map(function (key) { return JSON.stringify(key) + ":" + canonical(value[key]); }).join(",") + "}";
}

// The case without its expectation, to name it in a failure.
function caseName(item) {
    var shown = {};
    for (var key in item) {
        if (item.hasOwnProperty(key) && key !== "expected") {
            shown[key] = item[key];
        }
    }
    return canonical(shown);
}

function checkCases(title, cases, check) {
    for (var index = 0; index < cases.length; index++) {
        var item = cases[index];
        var got;
        try {
            got = check(item);
        } catch (error) {
            fail(title + ": " + caseName(item) + " threw " + error);
            continue;
        }
        if (canonical(got) !== canonical(item.expected)) {
            fail(title + ": " + caseName(item) + " gave " + canonical(got) + ", not " + canonical(item.expected));
        }
    }
}

// A stand-in for the wizard's `host`: the log's lines in `logged`, and the
// methods that a case gives.
function standInHost(methods) {
    var stand = { logged: [], log: function (text) { stand.logged.push(text); } };
    for (var name in methods) {
        if (methods.hasOwnProperty(name)) {
            stand[name] = methods[name];
        }
    }
    return stand;
}
