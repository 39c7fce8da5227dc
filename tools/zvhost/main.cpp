// zvhost: runs a plugin module as the host application does, or checks it
// against what the host relies on.
#include "prompters.h"
#include "session.h"
#include "validator.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

using namespace zvhost;

// The oldest version that the plugin runs with.
constexpr char kDefaultHostVersion[] = "2.4.1";

// "X.Y.Z" with three integers, each of which may be negative; a component
// beyond int's range is no version the host could report.
bool parseVersion(const std::string& text, HostVersion& version) {
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    for (int* component : {&version.major, &version.minor, &version.subVersion}) {
        if (component != &version.major) {
            if (position == end || *position != '.') {
                return false;
            }
            ++position;
        }
        const auto [next, error] = std::from_chars(position, end, *component);
        if (error != std::errc{}) {
            return false;
        }
        position = next;
    }
    return position == end;
}

std::unique_ptr<Prompter> choosePrompter(const std::string& answersPath) {
    if (!answersPath.empty()) {
        return std::make_unique<AnswersFile>(answersPath);
    }
    if (isatty(STDIN_FILENO) == 1) {
        return std::make_unique<TerminalPrompter>(std::cin, std::cout);
    }
    return std::make_unique<NoPrompter>();
}

int fail(const std::string& cause) {
    std::cout << std::flush;
    std::cerr << "zvhost: " << cause << '\n';
    return 1;
}

int run(const SessionOptions& options, HostVersion hostVersion, const std::string& answersPath) {
    try {
        const std::unique_ptr<Prompter> prompter = choosePrompter(answersPath);
        SimulatedHost host(hostVersion, *prompter, &std::cout);
        runSession(options, host);
        return 0;
    } catch (const std::runtime_error& error) {
        return fail(error.what());
    }
}

int validate(const std::string& modulePath, bool json) {
    const std::vector<CheckResult> results = validateModule(modulePath);
    int passed = 0;
    for (const CheckResult& result : results) {
        passed += result.verdict == Verdict::Passed ? 1 : 0;
    }
    const int failed = static_cast<int>(results.size()) - passed;
    if (json) {
        nlohmann::json checks = nlohmann::json::array();
        for (const CheckResult& result : results) {
            checks.push_back(
                {{"check", result.name}, {"result", verdictName(result.verdict)}, {"detail", result.detail}});
        }
        // A path or a module's text may be bytes that are not UTF-8; they
        // are shown as replacement characters.
        const nlohmann::json report{{"module", modulePath}, {"checks", checks}, {"passed", passed}, {"failed", failed}};
        std::cout << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } else {
        for (const CheckResult& result : results) {
            std::cout << verdictName(result.verdict) << "  " << result.name
                      << (result.detail.empty() ? "" : ": " + result.detail) << '\n';
        }
        std::cout << passed << " passed, " << failed << " failed\n";
    }
    return failed == 0 ? 0 : 1;
}

int runCommandLine(int argc, char** argv) {
    CLI::App app{
        "Host simulator for TalvenorZV plugin modules: runs a module's session with its GUI script, or "
        "checks a module against what the host relies on."};
    app.require_subcommand(1);

    SessionOptions options;
    std::string answersPath;
    std::string hostVersion = kDefaultHostVersion;
    std::string scriptPath;
    CLI::App* runCommand = app.add_subcommand(
        "run",
        "Load MODULE as the host does, create and start the plugin, run its GUI script, then delete the "
        "plugin and unload the module.");
    runCommand
        ->add_option("--answers", answersPath,
                     "Answer the prompts from FILE, one line each in order: a path or 'cancel' for an "
                     "open-file dialog, 'yes' or 'no' for a question; relative paths are taken from "
                     "FILE's folder. Without it, the prompts are asked on the terminal.")
        ->option_text("FILE")
        ->check(CLI::ExistingFile);
    runCommand
        ->add_option("--host-version", hostVersion,
                     std::string("The version that the host reports (default ") + kDefaultHostVersion + ").")
        ->option_text("X.Y.Z");
    runCommand
        ->add_option("--script", scriptPath,
                     "Run this GUI script instead of the one that the module names, beside the module.")
        ->option_text("FILE");
    runCommand->add_option("MODULE", options.modulePath, "The plugin module file.")->required();

    std::string modulePath;
    bool json = false;
    CLI::App* validateCommand =
        app.add_subcommand("validate",
                           "Check MODULE against what the host relies on, each check in a child process of its own; "
                           "exit status 1 when any check does not pass.");
    validateCommand->add_flag("--json", json, "Print the results as JSON.");
    validateCommand->add_option("MODULE", modulePath, "The plugin module file.")->required()->check(CLI::ExistingFile);

    CLI11_PARSE(app, argc, argv);

    if (*runCommand) {
        HostVersion version{};
        if (!parseVersion(hostVersion, version)) {
            return fail("--host-version: \"" + hostVersion + "\" is not of the form X.Y.Z");
        }
        if (!scriptPath.empty()) {
            options.scriptPath = scriptPath;
        }
        return run(options, version, answersPath);
    }
    return validate(modulePath, json);
}

}  // namespace

// What the commands do not report themselves still ends with its cause on
// standard error, not in std::terminate.
int main(int argc, char** argv) {
    try {
        return runCommandLine(argc, argv);
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
