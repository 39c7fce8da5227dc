/*
 * Adds up the instructions that one object executed itself, and divides them by the number of
 * calls named in the dump's trigger. A dump is read line by line as a small state machine: an
 * object line sets whose costs follow, and a calls line marks the next cost as the callee's. The
 * order of lines therefore carries the meaning.
 */
#include "callgrind_costs.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace {

constexpr char kTriggerPrefix[] = "desc: Trigger: Client Request: ";

// "(3) /lib/x.so" defines name 3, "(3)" refers to it, anything else is the
// name itself.
std::string objectName(const std::string& field, std::map<std::string, std::string>& names) {
    if (field.empty() || field[0] != '(') {
        return field;
    }
    const auto close = field.find(')');
    if (close == std::string::npos) {
        throw std::runtime_error("malformed callgrind name: " + field);
    }
    const std::string id = field.substr(0, close + 1);
    if (close + 1 < field.size()) {
        // Skips the parenthesis and the space after it.
        names[id] = field.substr(close + 2);
    }
    return names[id];
}

bool isCostLine(const std::string& line) {
    // A position may also be relative to the line before: "+3", "-3" or "*" for the same one.
    return !line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) != 0 || line[0] == '+' ||
                             line[0] == '-' || line[0] == '*');
}

// A cost line is "<position> <instructions>".
std::uint64_t instructionsOf(const std::string& line) {
    const auto space = line.find(' ');
    return space == std::string::npos ? 0 : std::stoull(line.substr(space + 1));
}

}  // namespace

CallgrindDump readCallgrindDump(std::istream& dump, const std::string& objectPath) {
    CallgrindDump result;
    std::map<std::string, std::string> objectNames;
    std::string currentObject;
    // The cost line after "calls=" is what the call cost inside the callee,
    // not the caller's own.
    bool nextCostIsCall = false;
    for (std::string line; std::getline(dump, line);) {
        if (line.rfind(kTriggerPrefix, 0) == 0) {
            result.trigger = line.substr(sizeof kTriggerPrefix - 1);
        } else if (line.rfind("ob=", 0) == 0) {
            currentObject = objectName(line.substr(3), objectNames);
        } else if (line.rfind("cob=", 0) == 0) {
            // The result is dropped, but the call matters: a name may be defined here first, and a
            // later "ob=(3)" would otherwise resolve to an empty string.
            objectName(line.substr(4), objectNames);
        } else if (line.rfind("calls=", 0) == 0) {
            nextCostIsCall = true;
        } else if (isCostLine(line)) {
            if (!nextCostIsCall && currentObject == objectPath) {
                result.objectInstructions += instructionsOf(line);
            }
            // The mark covers a single cost line; the next one is the caller's own again.
            nextCostIsCall = false;
        }
    }
    return result;
}

std::map<std::string, double> instructionsPerCall(const std::vector<std::string>& dumpPaths,
                                                  const std::string& objectPath) {
    std::map<std::string, double> perCall;
    for (const std::string& path : dumpPaths) {
        std::ifstream file(path);
        if (!file) {
            throw std::runtime_error("cannot read " + path);
        }
        const CallgrindDump dump = readCallgrindDump(file, objectPath);
        // Split at the last space: "execute/chosen_file 1000" with 52000 instructions gives 52 per
        // call. A trigger without a space, such as "warm-up" or the empty one, is skipped.
        const auto space = dump.trigger.rfind(' ');
        if (space != std::string::npos) {
            perCall[dump.trigger.substr(0, space)] =
                static_cast<double>(dump.objectInstructions) / std::stod(dump.trigger.substr(space + 1));
        }
    }
    return perCall;
}
