// Runs a program of the build as a user runs it, for the tests of the
// zvhost command: its exit status and what it printed.
#ifndef ZVHOST_TESTS_ZVHOST_PROGRAM_H
#define ZVHOST_TESTS_ZVHOST_PROGRAM_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zvhosttests {

namespace fs = std::filesystem;

struct Outcome {
    int exitStatus;
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& word) {
    std::string result = "'";
    for (const char c : word) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

// A file's bytes as they are.
inline std::string contentOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Standard input is never a terminal here, so no prompt waits for a user.
// The command runs in `workingFolder` where one is given.
inline Outcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const fs::path& workingFolder = {}) {
    const fs::path folder = fs::temp_directory_path();
    const std::string stem = "zvhost-program-" + std::to_string(getpid());
    const fs::path out = folder / (stem + ".out");
    const fs::path err = folder / (stem + ".err");
    std::string command = quoted(program);
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    command += " </dev/null >" + quoted(out.string()) + " 2>" + quoted(err.string());
    if (!workingFolder.empty()) {
        command = "cd " + quoted(workingFolder.string()) + " && " + command;
    }
    const int status = std::system(command.c_str());
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentOf(out), contentOf(err)};
    fs::remove(out);
    fs::remove(err);
    return outcome;
}

inline Outcome zvhost(const std::vector<std::string>& arguments, const fs::path& workingFolder = {}) {
    return runProgram(ZVHOST_PROGRAM, arguments, workingFolder);
}

}  // namespace zvhosttests

#endif
