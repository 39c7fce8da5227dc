// A list file read as what it is: a file that names no sources (a sheet of
// measurements picked by mistake) is found in its head, before the whole is
// read, so that it costs seconds and bounded memory whatever its size; and
// 8-bit text is taken in the code page under which its names exist.

// Enough of a file's start for a sample of its names, however long they are.
var LIST_HEAD_BYTES = 32 * 1024;
// The names that tell what a list holds.
var SAMPLED_NAMES = 100;

// The entries that a list's text holds, each relative name taken from
// `folder`: { entries, overview, comments, marks } or { error }, `marks` the
// lines whose byte order mark was dropped. A folder's listing
// is refused before any name is looked up; a table's columns are told by
// their headings, else by which names functional projects that are there.
function entriesOfText(joinedText, folder) {
    var marks = marksAtLineStarts(linesOf(joinedText));
    var text = marks.length === 0 ? joinedText : joinedText.replace(/(^|\r\n|\n|\r)\ufeff/g, "$1");
    var lines = linesOf(text);
    var listing = whyFolderListing(lines);
    if (listing !== null) {
        return { error: listing };
    }
    function isThere(name) {
        return host.checkReadable(pathFromList(folder, name)) === null;
    }
    var separator = separatorOf(lines);
    if (separator !== null && namesWholeRatherThanSplit(lines, separator, isThere)) {
        separator = null;
    }
    if (separator === null) {
        var plain = plainEntries(lines);
        return { entries: plain.entries, overview: null, comments: plain.comments, marks: marks };
    }
    var table = recordsOf(text, separator, quoteOf(lines, separator));
    if (table.error !== undefined) {
        // A head may cut a quoted field short; only the whole text tells.
        return { error: table.error, quoteOpen: true };
    }
    var list = tableEntries(table.records, isThere);
    if (list.error === undefined) {
        list.comments = [];
        list.marks = marks;
    }
    return list;
}

// The lines that start with a byte order mark: files joined into one
// ("cat a.txt b.txt > list.txt") each start with their own, which no name
// holds.
function marksAtLineStarts(lines) {
    return lines.filter(function (line) { return line.text.charAt(0) === "\ufeff"; })
        .map(function (line) { return line.line; });
}

// The first `count` entries that name something, each with its path from
// the list's folder.
function sampledEntries(entries, folder, count) {
    var sampled = [];
    for (var index = 0; index < entries.length && sampled.length < count; index++) {
        var name = trimmed(entries[index].name);
        if (name !== "") {
            sampled.push({ name: name, line: entries[index].line, path: pathFromList(folder, name) });
        }
    }
    return sampled;
}

function namesAnExistingProject(entry) {
    return isFunctionalProject(entry.path) && host.checkReadable(entry.path) === null;
}

// Why the entries are no list of sources, or null: of a full sample of
// their names, more than half name no functional project that is there.
// A shorter list is checked name by name, each named in the log.
function whyNoListOfSources(entries, folder) {
    var sampled = sampledEntries(entries, folder, SAMPLED_NAMES);
    if (sampled.length < SAMPLED_NAMES) {
        return null;
    }
    var missing = sampled.filter(function (entry) { return !namesAnExistingProject(entry); });
    if (2 * missing.length <= sampled.length) {
        return null;
    }
    return "is no list of source files: " + missing.length + " of its first " + sampled.length +
           " names are no functional project that is there, the first on line " + missing[0].line + " (" +
           visibleText(missing[0].name) + ")";
}

// Of the names that differ from one code page to another (those beyond
// ASCII), how many name a file that is there.
function namesFoundIn(entries, folder) {
    var found = 0;
    var differing = sampledEntries(entries.filter(function (entry) { return /[^\x00-\x7F]/.test(entry.name); }),
                                   folder, SAMPLED_NAMES);
    for (var index = 0; index < differing.length; index++) {
        found += host.checkReadable(differing[index].path) === null ? 1 : 0;
    }
    return { found: found, of: differing.length };
}

// 8-bit text reads as a character in most bytes of every code page, so only
// its names tell which one it was saved in: the first code page under which
// they all exist, else the one under which most do, the host's first on a
// tie. `headBytes` (0: the whole) is how much of the file `read` holds.
// Answers { read, list }, the list possibly { error }.
function inTheCodePageOfItsNames(path, read, folder, headBytes) {
    var best = { read: read, list: entriesOfText(read.text, folder) };
    if (best.list.error !== undefined) {
        return best;
    }
    var bestFound = namesFoundIn(best.list.entries, folder);
    for (var index = 0; index < read.otherEncodings.length && bestFound.found < bestFound.of; index++) {
        var options = { encoding: read.otherEncodings[index] };
        if (headBytes > 0) {
            options.headBytes = headBytes;
        }
        var other = host.readListText(path, options);
        var otherList = other.error === undefined ? entriesOfText(other.text, folder) : other;
        if (otherList.error === undefined) {
            var found = namesFoundIn(otherList.entries, folder);
            if (found.found > bestFound.found) {
                best = { read: other, list: otherList };
                bestFound = found;
            }
        }
    }
    return best;
}

// What a list's text, `headBytes` of it or the whole, names, in the code
// page of its names where it is 8-bit text: { read, list }.
function listOfText(path, read, folder, headBytes) {
    var utf = read.encoding === "UTF-8" || read.encoding === "UTF-16";
    return utf ? { read: read, list: entriesOfText(read.text, folder) }
               : inTheCodePageOfItsNames(path, read, folder, headBytes);
}

// What the list file at `path` names: { entries, overview, comments } or
// { error } that ends the sentence "The text file <path> ...".
function readList(path) {
    var folder = folderOf(path);
    var read = host.readListText(path, { headBytes: LIST_HEAD_BYTES });
    if (read.error === undefined && !read.whole) {
        var head = listOfText(path, read, folder, LIST_HEAD_BYTES).list;
        if (head.error !== undefined && head.quoteOpen !== true) {
            return head;
        }
        var notAList = head.error === undefined ? whyNoListOfSources(head.entries, folder) : null;
        if (notAList !== null) {
            return { error: notAList };
        }
        read = host.readListText(path);
    }
    if (read.error !== undefined) {
        return read;
    }
    var taken = listOfText(path, read, folder, 0);
    if (taken.read !== read) {
        host.log("The text file " + path + " was read as " + taken.read.encoding +
                 ", not UTF-8: its names are found so, not as " + read.encoding);
    } else if (taken.read.encoding !== "UTF-8" && taken.read.encoding !== "UTF-16") {
        host.log("The text file " + path + " was read as " + read.encoding + ", not UTF-8");
    }
    var list = taken.list;
    if (list.error !== undefined) {
        return list;
    }
    var whyNot = whyNoListOfSources(list.entries, folder);
    return whyNot === null ? list : { error: whyNot };
}

// The path of a listed file as it is spelled on disk: a name beyond ASCII
// that is not there may be there in another Unicode form (decomposed, as
// macOS writes names, or composed), which is taken, under its own name,
// with a note that shows both.
function asSpelledOnDisk(path) {
    if (!/[^\x00-\x7F]/.test(path) || host.checkReadable(path) === null) {
        return path;
    }
    var spelled = host.spellingOnDisk(path);
    if (spelled === null) {
        return path;
    }
    host.log(visibleText(path) + " is there as " + visibleText(spelled) + ", its name in another Unicode form; taken so");
    return spelled;
}
