// Listings of a folder that show more than names: dir without /b, ls -l,
// PowerShell's tables, tree /f and ls -R. Users save them as their list,
// and read line by line they would name a file a line that is no file (a
// date, a size, a drawn branch), or, for tree /f and ls -R, a file without
// its folder, so a listing is refused, saying which command makes a list of
// names instead.

// Each writer's rows, as it writes them with blanks, never tabs. A dir row:
// date, time (with AM/PM in some locales), size or <DIR>, name; the date's
// separators and the size's digit grouping follow the locale.
var DIR_ROW = new RegExp("^\\d{1,4}[./-]\\d{1,2}[./-]\\d{1,4}\\.? +\\d{1,2}:\\d{2}(?::\\d{2})?(?: *[^ \\d<]+)?" +
                         " +(?:<[A-Z]+>|\\d[\\d.,'\u00A0]*) +[^ ]");
// An ls -l row: type and permissions, then the count of links.
var LS_LONG_ROW = /^[-bcdlps][-r][-w][-xsS][-r][-w][-xsS][-r][-w][-xtT][.+@]? +\d+ /;
// A Get-ChildItem row: its mode (five or six letters or dashes), then the
// date; and the dashes that PowerShell draws below a table's headings, each
// as long as its heading: below several, or below one word as long (a table
// of Select-Object FullName), never a list's dashed line below a title.
var CHILD_ITEM_ROW = /^[-dl][-a][-r][-h][-s][-l]? +\d/;
var HEADINGS_UNDERLINE = /^-+(?: +-+)+ *$/;
var HEADING_UNDERLINE = /^-+ *$/;

function isPowerShellTableLine(line, above) {
    var heading = trimmed(above);
    return CHILD_ITEM_ROW.test(line) || HEADINGS_UNDERLINE.test(line) ||
           (HEADING_UNDERLINE.test(line) && /^[^ ]+$/.test(heading) && heading.length === trimmed(line).length);
}
// A folder's branch in tree's drawing, in whichever code page the console
// wrote it ("├───sub", "+---sub", "\---sub", or "ÃÄÄÄsub" when box drawing
// in DOS 437 is read as Windows-1252): below the stems of the folders above,
// a mark, another line drawn three times, then the name, which names a
// folder, not a functional project. A spreadsheet's empty row (",,,,") draws
// no branch.
var TREE_BRANCH = /^(?:[^ \w] {3}| {4})*([^ \w])(?!\1)([^ \w])\2\2[^ ]/;
// What tree writes below the volume's serial number, where a line tells
// from a name: the folder it starts from ("C:.", "C:\DATA") and a file's
// line, the stems of the folders above it, then the name.
var TREE_ROOT = /^(?:[A-Za-z]:|\\\\[^\\]+\\[^\\]+)(?:\.|\\.*)$/;
var TREE_STEM = /^(?:[^ \w] {3})+[^ ]/;
var VOLUME_SERIAL = / [0-9A-F]{4}-[0-9A-F]{4}$/;
// The heading of each folder's names in ls -R: its path from where ls ran,
// "." for that folder itself, then a colon, which no file name holds.
var LS_RECURSIVE_HEADING = /^(?:\.|\.?\/[^:]*):$/;

// The lines looked at: up to the first that names a functional project,
// within the first ones that hold a name, where every writer has written
// its heading and first rows.
var LISTING_WITHIN_LINES = 20;

var FOLDER_LISTINGS = [
    { isRow: function (line) { return DIR_ROW.test(line); },
      what: "a listing of a folder as dir writes it, with dates and sizes", command: "dir /b *.fmr > list.txt" },
    { isRow: function (line) { return LS_LONG_ROW.test(line); },
      what: "a listing of a folder as ls -l writes it, with permissions, owners and sizes",
      command: "ls *.fmr > list.txt" },
    { isRow: function (line, belowSerial, above) { return isPowerShellTableLine(line, above); },
      what: "a table as PowerShell writes it, under headings and cut to the console's width",
      command: "Get-ChildItem -Name *.fmr > list.txt" },
    { isRow: function (line, belowSerial) {
          return (TREE_BRANCH.test(line) && !isFunctionalProject(nameOnLine(line))) ||
                 (belowSerial && (TREE_ROOT.test(line) || TREE_STEM.test(line)));
      },
      what: "a folder tree as tree /f draws it, whose lines name files without their folders",
      command: "dir /b /s *.fmr > list.txt" },
    { isRow: function (line) { return LS_RECURSIVE_HEADING.test(trimmed(line)); },
      what: "a listing of folders as ls -R writes it, whose lines name files without their folders",
      command: "find . -name \"*.fmr\" > list.txt" }
];

// Why `lines` are a folder's listing rather than a list of names, or null.
function whyFolderListing(lines) {
    var belowSerial = false;
    var above = "";
    var looked = 0;
    for (var index = 0; index < lines.length && looked < LISTING_WITHIN_LINES; index++) {
        var line = lines[index].text;
        if (isNoName(line) || line.indexOf("\t") >= 0) {
            continue;
        }
        looked++;
        for (var at = 0; at < FOLDER_LISTINGS.length; at++) {
            var listing = FOLDER_LISTINGS[at];
            if (listing.isRow(line, belowSerial, above)) {
                return "is " + listing.what + " (line " + lines[index].line +
                       "), not a list of names: make the list with " + listing.command + " and choose that file";
            }
        }
        if (isFunctionalProject(nameOnLine(line))) {
            return null;
        }
        belowSerial = belowSerial || VOLUME_SERIAL.test(trimmed(line));
        above = line;
    }
    return null;
}
