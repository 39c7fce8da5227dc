// Paths as users write them in lists and as the host answers them: their
// parts, their normal form, and the names the host's processing takes.

// Paths as the host has them ("C:\data\run.fmr", "\\server\share\run.fmr")
// and as the simulator has them ("/data/run.fmr") alike.
function isAbsolutePath(path) {
    return /^([A-Za-z]:|[\\\/])/.test(path);
}

// The folder part of a path with its last separator, or "" for a bare name.
function folderOf(path) {
    var end = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
    return path.substring(0, end + 1);
}

function baseNameOf(path) {
    return path.substring(folderOf(path).length);
}

// The path as a user writes it: "." and empty parts dropped and each ".."
// taken with the part before it, as Windows does with every path it is
// given; the separator is the path's own.
function normalizedPath(path) {
    var head = /^(\\\\[^\\\/]+[\\\/][^\\\/]+|[A-Za-z]:)?([\\\/]*)/.exec(path);
    var prefix = head[1] || "";
    var rooted = head[2] !== "" || prefix.charAt(0) === "\\";
    var separator = (/[\\\/]/.exec(path) || ["/"])[0];
    var parts = path.substring(head[0].length).split(/[\\\/]+/);
    var kept = [];
    for (var index = 0; index < parts.length; index++) {
        var part = parts[index];
        if (part === "" || part === ".") {
            continue;
        }
        if (part !== "..") {
            kept.push(part);
        } else if (kept.length > 0 && kept[kept.length - 1] !== "..") {
            kept.pop();
        } else if (!rooted) {
            kept.push(part);
        }
    }
    var normalized = prefix + (rooted ? separator : "") + kept.join(separator);
    return normalized === "" ? "." : normalized;
}

// A name from a list, taken from the list's folder when it is relative.
function pathFromList(folder, name) {
    return normalizedPath(isAbsolutePath(name) ? name : folder + name);
}

// The host's processing takes functional projects only.
function isFunctionalProject(name) {
    return /\.fmr$/i.test(name);
}
