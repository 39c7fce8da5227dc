// lotsweepwizard: gathers the source files of a batch and, for each, its
// intra-session alignment target file, checks them, has the user confirm the
// batch, has the host align each source to its target, and leaves a report
// of the batch beside its list.
//
// Plain ES5. The wizard reaches its host only through `host` below; running
// it in another host means rewriting that object alone, as
// lotsweepwizard/host_methods.md says method by method.

var host = {
    getString: function (name) { return zvhost.getString(name); },
    setString: function (name, value) { zvhost.setString(name, value); },
    getInt: function (name) { return zvhost.getInt(name); },
    // Has the plugin serve the command stored in "Command".
    executePlugin: function () { return zvhost.execute(); },
    log: function (text) { zvhost.log(text); },
    message: function (text) { zvhost.message(text); },
    askYesNo: function (question) { return zvhost.askYesNo(question); },
    // A text file's text as { text, encoding, whole, otherEncodings }, its
    // line ends as they are, or { error } that ends the sentence "The text
    // file <path> ...". The encoding is "UTF-8", "UTF-16" or a code page's
    // name; otherEncodings, the other code pages that read it too.
    // `options` (may be left out): { headBytes }, only so much of the
    // file's start, `whole` false when it goes on; { encoding }, read in that
    // code page.
    readListText: function (path, options) { return zvhost.readListText(path, options); },
    // Null when the path names a regular file that can be read, else the
    // reason.
    checkReadable: function (path) { return zvhost.checkReadable(path); },
    // A text that two paths share exactly when they name the same file.
    fileIdentity: function (path) { return zvhost.fileIdentity(path); },
    // Where the host's processing writes a source's result, and whether a
    // result is there already: { path, present }, with the `target` that a
    // present result was aligned to where the result says so.
    resultOf: function (source) { return zvhost.resultOf(source); },
    // The source whose result `path` would be by the host's naming, or null.
    sourceOfResult: function (path) { return zvhost.sourceOfResult(path); },
    // The path under which the file that `path` names in another Unicode
    // form (composed or decomposed) is there, or null.
    spellingOnDisk: function (path) { return zvhost.spellingOnDisk(path); },
    // Null when a new file can be made beside `path`, else the reason.
    checkCanCreateIn: function (path) { return zvhost.checkCanCreateIn(path); },
    // The host's processing of one source: aligns it to its target and
    // writes the result. Answers { path } of the result, or { error } with
    // the reason when nothing was written.
    alignToTarget: function (source, target) { return zvhost.alignToTarget(source, target); },
    // Publishes a new text file at `path`, never over anything there:
    // { path } once written, { exists: true } when the name is taken, or
    // { error } with the reason.
    writeNewTextFile: function (path, text) { return zvhost.writeNewTextFile(path, text); },
    // Writes `text` in place of the file at `path`, safely as new files
    // are published: { path } once written, or { error } with the reason.
    replaceTextFile: function (path, text) { return zvhost.replaceTextFile(path, text); },
    // { documents, temporary }: the user's folders, where the report goes
    // when no folder of the batch takes it; either may be missing.
    personalFolders: function () { return zvhost.personalFolders(); },
    // The path from the root, a relative one taken from the working folder.
    absolutePath: function (path) { return zvhost.absolutePath(path); },
    // Whether the user has asked to stop the batch.
    interrupted: function () { return zvhost.interrupted(); }
};
