// Paths as lists and the host spell them: POSIX, drive letters, UNC shares.

checkCases("normalizedPath", [
    { path: "lists/../data/./s01.fmr", expected: "data/s01.fmr" },
    { path: "/data//s01.fmr", expected: "/data/s01.fmr" },
    { path: "../../s01.fmr", expected: "../../s01.fmr" },
    { path: "/../s01.fmr", expected: "/s01.fmr" },
    { path: "a/..", expected: "." },
    { path: "C:\\lists\\..\\data\\s01.fmr", expected: "C:\\data\\s01.fmr" },
    { path: "C:\\..\\s01.fmr", expected: "C:\\s01.fmr" },
    { path: "C:/data\\s01.fmr", expected: "C:/data/s01.fmr" },
    { path: "C:data\\..\\s01.fmr", expected: "C:s01.fmr" },
    { path: "\\\\server\\share\\lab\\..\\s01.fmr", expected: "\\\\server\\share\\s01.fmr" },
    { path: "\\\\server\\share\\..\\..\\s01.fmr", expected: "\\\\server\\share\\s01.fmr" },
    { path: "\\data\\.\\s01.fmr", expected: "\\data\\s01.fmr" }
], function (item) { return normalizedPath(item.path); });

checkCases("isAbsolutePath", [
    { path: "/data/s01.fmr", expected: true },
    { path: "C:\\data\\s01.fmr", expected: true },
    { path: "\\\\server\\share\\s01.fmr", expected: true },
    { path: "data/s01.fmr", expected: false },
    { path: "s01.fmr", expected: false }
], function (item) { return isAbsolutePath(item.path); });

checkCases("folderOf and baseNameOf", [
    { path: "/data/s01.fmr", expected: ["/data/", "s01.fmr"] },
    { path: "C:\\data\\s01.fmr", expected: ["C:\\data\\", "s01.fmr"] },
    { path: "\\\\server\\share\\s01.fmr", expected: ["\\\\server\\share\\", "s01.fmr"] },
    { path: "s01.fmr", expected: ["", "s01.fmr"] }
], function (item) { return [folderOf(item.path), baseNameOf(item.path)]; });

checkCases("pathFromList", [
    { folder: "/lab/lists/", name: "../data/s01.fmr", expected: "/lab/data/s01.fmr" },
    { folder: "/lab/lists/", name: "/elsewhere/s01.fmr", expected: "/elsewhere/s01.fmr" },
    { folder: "", name: "s01.fmr", expected: "s01.fmr" },
    { folder: "C:\\lab\\lists\\", name: "..\\data\\s01.fmr", expected: "C:\\lab\\data\\s01.fmr" },
    { folder: "C:\\lab\\lists\\", name: "D:\\data\\s01.fmr", expected: "D:\\data\\s01.fmr" },
    { folder: "\\\\server\\share\\lists\\", name: "..\\data\\s01.fmr", expected: "\\\\server\\share\\data\\s01.fmr" },
    { folder: "\\\\server\\share\\lists\\", name: "..\\..\\s01.fmr", expected: "\\\\server\\share\\s01.fmr" },
    { folder: "D:\\lab\\lists\\", name: "\\data\\s01.fmr", expected: "D:\\data\\s01.fmr" },
    { folder: "\\\\server\\share\\lists\\", name: "\\data\\s01.fmr", expected: "\\\\server\\share\\data\\s01.fmr" },
    { folder: "D:\\lab\\", name: "\\\\server\\share\\s01.fmr", expected: "\\\\server\\share\\s01.fmr" },
    { folder: "/lab/lists/", name: "/data/s01.fmr", expected: "/data/s01.fmr" }
], function (item) { return pathFromList(item.folder, item.name); });

// The names that Windows takes for others: dots and blanks at the end of a
// part of the path are dropped.
checkCases("pathWindowsTakes", [
    { path: "C:\\data\\s01.fmr.", expected: "C:\\data\\s01.fmr" },
    { path: "s01.fmr ", expected: "s01.fmr" },
    { path: "s01.fmr. .", expected: "s01.fmr" },
    { path: "C:\\data.\\s01.fmr", expected: "C:\\data\\s01.fmr" },
    { path: "/lab/run 1 /s01.fmr", expected: "/lab/run 1/s01.fmr" },
    { path: "C:\\data\\s01.fmr", expected: null },
    { path: "../lab/./s01.fmr", expected: null }
], function (item) { return pathWindowsTakes(item.path); });

checkCases("isFunctionalProject", [
    { name: "s01.fmr", expected: true },
    { name: "S01.FMR", expected: true },
    { name: "s01.fmr.bak", expected: false },
    { name: "s01_fmr", expected: false }
], function (item) { return isFunctionalProject(item.name); });
