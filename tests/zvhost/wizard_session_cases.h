// The wizard's paths, each a whole session of the real module and its real
// GUI script in the process that runs them, which is a simulated host
// itself. Each session runs in a folder of its own, with its files and an
// answers file for its prompts; afterwards the log, the message boxes and
// every file in the folder are as the case says. The Linux tests and, under
// Wine, the Windows zvhost's run the same cases.
#ifndef ZVHOST_TESTS_WIZARD_SESSION_CASES_H
#define ZVHOST_TESTS_WIZARD_SESSION_CASES_H

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace wizardsessions {

// By path within the session's folder (UTF-8): a file's content, or kFolder
// for a folder, kFifo for a FIFO, kSymlinkTo and its target for a symbolic
// link.
using Files = std::map<std::string, std::string>;
extern const std::string kFolder;
extern const std::string kFifo;
extern const std::string kSymlinkTo;

struct WizardCase {
    const char* name;
    Files before;
    std::vector<std::string> answers;
    int runs;  // 2: the same session once more, in the same folder
    // In the texts below, {dir} stands for the session's folder. Of the last run:
    std::vector<std::string> log;  // between the start line and the farewell line
    std::vector<std::string> messages;
    Files written;  // the files that are there afterwards and were not before
    // A file of `before` that another program removes once the first
    // source is processed, while the batch runs.
    std::string removedAfterTheFirstResult = {};
    // The user presses Ctrl-C once the first source is processed.
    bool interruptedAfterTheFirstResult = false;
    // A folder of `before` that takes no new file: from the start, or only
    // once the first source is processed. The user's Documents and
    // temporary folders are {dir}/documents and {dir}/temporary, where the
    // case lays them. {refused} in the texts stands for the reason that
    // the folder gives.
    std::string readOnlyFolder = {};
    bool readOnlyAfterTheFirstResult = false;
};

// The cases that hold on every platform.
std::vector<WizardCase> wizardCases();
// Those that need FIFOs or the POSIX file system's own messages.
std::vector<WizardCase> posixWizardCases();

// How the session, run in a fresh folder with the module at `modulePath`,
// went otherwise than the case says; nothing when it went as the case says.
// Paths are compared with "/" for every separator.
std::vector<std::string> differencesFrom(const WizardCase& wizard, const std::string& modulePath);

// Each platform's driver makes FIFOs, presses Ctrl-C and makes a folder
// take no new file (or takes that back, answering "") its own way, or
// refuses; a read-only folder answers the system's reason for refusing.
void makeFifo(const std::filesystem::path& path);
void pressCtrlC();
std::string makeReadOnly(const std::filesystem::path& folder, bool readOnly);

}  // namespace wizardsessions

#endif
