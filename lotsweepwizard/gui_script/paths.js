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

// A folder's path with the separator that ends it, the folder's own.
function asFolder(path) {
    return /[\\\/]$/.test(path) ? path : path + (/\\/.test(path) && !/\//.test(path) ? "\\" : "/");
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

// The drive ("C:") or share ("\\server\share") that a path starts with, or "".
function driveOf(path) {
    return (/^([A-Za-z]:|[\\\/]{2}[^\\\/]+[\\\/][^\\\/]+)/.exec(path) || [""])[0];
}

// A name from a list, taken from the list's folder when it is relative; a
// name rooted without a drive ("\data\s01.fmr") is on the list's drive or
// share, as Windows takes it from the list's folder.
function pathFromList(folder, name) {
    if (/^[\\\/](?![\\\/])/.test(name)) {
        return normalizedPath(driveOf(folder) + name);
    }
    return normalizedPath(isAbsolutePath(name) ? name : folder + name);
}

// Windows drops the dots and blanks at the end of each part of a path, so
// that "s01.fmr." names s01.fmr: the path that Windows would take for
// `path`, or null when it takes `path` as it is written.
function pathWindowsTakes(path) {
    var taken = path.replace(/([^\\\/.])[. ]+(?=[\\\/]|$)/g, "$1");
    return taken === path ? null : taken;
}

// The host's processing takes functional projects only.
function isFunctionalProject(name) {
    return /\.fmr$/i.test(name);
}
