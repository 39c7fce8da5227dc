// Folder listings saved as a list, each as its command writes it, against
// lists and sheets whose lines only look like a listing's.

function listingOf(text) {
    var error = whyFolderListing(linesOf(text));
    return error === null ? null : /^is (.*?) \(line (\d+)\).* with (.*) and choose/.exec(error).slice(1);
}

var DIR_HEAD = " Volume in drive C is Windows\r\n Volume Serial Number is 1234-ABCD\r\n\r\n Directory of C:\\lab\r\n\r\n";
var TREE_HEAD = "Folder PATH listing for volume Windows\r\nVolume serial number is 1234-ABCD\r\n";
var DIR = ["a listing of a folder as dir writes it, with dates and sizes", "dir /b *.fmr > list.txt"];
var LS = ["a listing of a folder as ls -l writes it, with permissions, owners and sizes", "ls *.fmr > list.txt"];
var POWERSHELL_TABLE = ["a table as PowerShell writes it, under headings and cut to the console's width",
                        "Get-ChildItem -Name *.fmr > list.txt"];
var LS_RECURSIVE = ["a listing of folders as ls -R writes it, whose lines name files without their folders",
                    "find . -name \"*.fmr\" > list.txt"];
var TREE = ["a folder tree as tree /f draws it, whose lines name files without their folders",
            "dir /b /s *.fmr > list.txt"];

function refused(listing, line) {
    return [listing[0], String(line), listing[1]];
}

checkCases("folder listings", [
    // dir in the US and German locales, sizes grouped or not, a folder first.
    { text: DIR_HEAD + "05/12/2024  10:15 AM         1,234,567 s01.fmr\r\n               1 File(s)      1,234,567 bytes\r\n",
      expected: refused(DIR, 6) },
    { text: DIR_HEAD + "12.05.2024  10:15    <DIR>          .\r\n12.05.2024  10:15               123 s01.fmr\r\n",
      expected: refused(DIR, 6) },
    { text: DIR_HEAD + "2024-05-12  10:15           1234567 s01.fmr\r\n", expected: refused(DIR, 6) },
    { text: "total 2420\n-rw-r--r-- 1 lab lab 1234567 May 12 10:15 s01.fmr\n", expected: refused(LS, 2) },
    { text: "total 8\ndrwxr-sr-x. 2 lab lab 4096 May 12 10:15 sub\n", expected: refused(LS, 2) },
    // Windows PowerShell 5.1 and PowerShell 7 on Windows and on Linux.
    { text: "\r\n\r\n    Directory: C:\\lab\r\n\r\n\r\nMode                 LastWriteTime         Length Name\r\n" +
            "----                 -------------         ------ ----\r\n" +
            "-a----        12.05.2024     10:15        1234567 s01.fmr\r\n",
      expected: refused(POWERSHELL_TABLE, 7) },
    { text: "-a---          12.05.2024    10:15        1234567 s01.fmr\n", expected: refused(POWERSHELL_TABLE, 1) },
    { text: "\n    Directory: /lab\n\nUnixMode   User Group   LastWriteTime   Size Name\n" +
            "--------   ---- -----   -------------   ---- ----\n-rw-r--r-- lab  lab   12/05/2024 10:15   1234 s01.fmr\n",
      expected: refused(POWERSHELL_TABLE, 5) },
    { text: "\r\nFullName\r\n--------\r\nC:\\lab\\run1\\s01.fmr\r\nC:\\lab\\run2\\a-long-name-that-wa...\r\n",
      expected: refused(POWERSHELL_TABLE, 3) },
    // tree /f drawn in ASCII (/a), in DOS 437 read as such and as
    // Windows-1252, with files in its root folder or only in a folder below.
    { text: TREE_HEAD + "C:.\r\n|   s01.fmr\r\n\\---sub\r\n        s03.fmr\r\n", expected: refused(TREE, 3) },
    { text: TREE_HEAD + "\u2502   s01.fmr\r\n\u2514\u2500\u2500\u2500sub\r\n        s03.fmr\r\n", expected: refused(TREE, 3) },
    { text: TREE_HEAD + "\u00b3   s01.fmr\r\n\u00c0\u00c4\u00c4\u00c4sub\r\n        s03.fmr\r\n", expected: refused(TREE, 3) },
    { text: "C:.\r\n\u251c\u2500\u2500\u2500s1\r\n\u2502       s01.fmr\r\n", expected: refused(TREE, 2) },
    { text: TREE_HEAD + "C:\\LAB\r\n    s01.fmr\r\n", expected: refused(TREE, 3) },
    { text: ".:\nrun1\ns01.fmr\n\n./run1:\ns02.fmr\n", expected: refused(LS_RECURSIVE, 1) },
    { text: "/lab/study:\ns01.fmr\n", expected: refused(LS_RECURSIVE, 1) },
    // Names and sheets that only look like a listing's lines.
    { text: "s01.fmr\n12.05.2024  10:15   123 s02.fmr\n", expected: null },
    { text: "----s01.fmr\n~~~~s02.fmr\n", expected: null },
    { text: "+---s03.fmr\n", expected: null },
    { text: ",,,,,\r\nFile,Target,,,,\r\ns01.fmr,t01.fmr,,,,\r\n", expected: null },
    { text: "-\t\t\tpilot\nFile\tTarget\ns01.fmr\tt01.fmr\n", expected: null },
    { text: "Scanned\tSize\tFile\n12.05.2024 10:15\t1234\ts01.fmr\n", expected: null },
    { text: "scan 2024-0512\n    s01.fmr\n", expected: null },
    { text: "Session 1\n---------\ns01.fmr\n", expected: null },
    { text: "Session\n---\ns01.fmr\n", expected: null },
    { text: "C:.\n    s01.fmr\n", expected: null },
    { text: "Session 1:\ns01.fmr\nC:\n", expected: null },
    { text: "./sub/s01.fmr\n./s02.fmr\n", expected: null },
    { text: "# -rw-r--r-- 1 lab lab 12 May 12 10:15 s00.fmr\ns01.fmr\n", expected: null }
], function (item) { return listingOf(item.text); });
