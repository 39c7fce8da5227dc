// The wizard's sessions (wizard_session_cases.h) in the Windows zvhost's
// process, under Wine here, with the DLL that users install:
//   TalvenorZV.exe MODULE
// prints each case's verdict and "N passed, N failed", and ends with status
// 0 only when every case passed.
#include "wizard_session_cases.h"

#include <cstdio>
#include <stdexcept>

namespace wizardsessions {

// Windows has no FIFOs; the cases that need one are POSIX's alone, as are
// those that press Ctrl-C, which a console sends from outside.
void makeFifo(const std::filesystem::path& path) {
    throw std::runtime_error("no FIFO on Windows: " + path.string());
}

void pressCtrlC() {
    throw std::runtime_error("no Ctrl-C from within on Windows");
}

// A folder that refuses new files takes an access control list; the cases
// that need one are POSIX's.
std::string makeReadOnly(const std::filesystem::path& folder, bool) {
    throw std::runtime_error("no read-only folder on Windows: " + folder.string());
}

}  // namespace wizardsessions

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    int passed = 0;
    int failed = 0;
    for (const wizardsessions::WizardCase& wizard : wizardsessions::wizardCases()) {
        const std::vector<std::string> differences = wizardsessions::differencesFrom(wizard, argv[1]);
        std::printf("%s  %s\n", differences.empty() ? "PASSED" : "FAILED", wizard.name);
        for (const std::string& difference : differences) {
            std::printf("  %s\n", difference.c_str());
        }
        ++(differences.empty() ? passed : failed);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
