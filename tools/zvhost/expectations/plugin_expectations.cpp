/*
 * Turns the JSON text of an expectations file into a PluginExpectations, or stops at the first
 * thing that does not fit with an ExpectationsError. parseExpectations has the text parsed into a
 * document and a LineTree, then gives a Reader the tree and the name that errors carry. The read
 * functions walk their parts of the document and hand down the JSON pointer of a value with the
 * value, since Reader::fail finds the line by that pointer. Objects go through requireObject
 * first, so a misspelt key is an error. An absent section leaves its optional empty.
 */
#include "expectations/plugin_expectations.h"

#include "expectations/located_json.h"
#include "plugin/plugin_exports.h"
#include "system/file_bytes.h"
#include "system/joined_path.h"
#include "system/utf8_paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

namespace zvhost {
namespace {

using nlohmann::json;

// A name that travels on a command line and into check names: a control
// character would cut it or break its line.
bool holdsControlCharacter(const std::string& name) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter beyond ASCII would be
    // negative there and count as below 0x20. As unsigned they are 0x80 or more and pass, while a
    // tab (0x09) and delete (0x7f) are found.
    return std::any_of(name.begin(), name.end(),
                       [](char letter) { return static_cast<unsigned char>(letter) < 0x20 || letter == '\x7f'; });
}

// Walks the parsed file; what does not fit is one error with the line.
class Reader {
public:
    Reader(std::string path, const LineTree& lines) : path_(std::move(path)), lines_(lines) {}

    // Callers have no other way out for a value that does not fit, so the code after a failed
    // check relies on this throwing. It ends the whole parse; errors are not gathered.
    [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
        const auto line = lineOf(lines_, pointer);
        throw ExpectationsError(path_ + (line ? ":" + std::to_string(*line) : "") + ": " + what);
    }

    // `value` is an object whose keys are all among `allowed`.
    void requireObject(const json& value, const std::string& pointer, const std::vector<std::string>& allowed) const {
        requireType(value, pointer, json::value_t::object, "an object");
        for (const auto& [key, member] : value.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                fail(memberPointer(pointer, key), "unknown key " + spelled(key) + " in " + named(pointer));
            }
        }
    }

    // The member `key` of an object that requireObject accepted.
    const json& member(const json& object, const std::string& pointer, const std::string& key) const {
        // A missing member has no line, so the error stands at the object that lacks it.
        if (!object.contains(key)) {
            fail(pointer, named(pointer) + " lacks \"" + key + "\"");
        }
        return object.at(key);
    }

    std::string text(const json& value, const std::string& pointer) const {
        requireType(value, pointer, json::value_t::string, "a string");
        return value.get<std::string>();
    }

    int integer(const json& value, const std::string& pointer) const {
        // The parser keeps a number without a sign as unsigned and a negative one as signed, and
        // is_number_integer is true of both, so the unsigned case must be asked first: read as
        // int64, 18446744073709551615 would come out as -1 and pass. With a 32-bit int, 3000000000
        // fails against INT_MAX, -5 passes by the signed branch, and 2.0 is a float and refused.
        const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT_MAX
                          : value.is_number_integer()
                              ? value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX
                              : false;
        if (!fits) {
            fail(pointer, named(pointer) + " must be a whole number that fits an int, not " + shown(value));
        }
        return value.get<int>();
    }

    // A name without control characters.
    std::string name(const json& value, const std::string& pointer) const {
        std::string name = text(value, pointer);
        // Looks at the decoded string, so a line break written as an escape in the JSON is found
        // too.
        if (holdsControlCharacter(name)) {
            fail(pointer, named(pointer) + " must hold no control characters, not " + shown(value));
        }
        return name;
    }

    std::vector<std::string> texts(const json& value, const std::string& pointer) const {
        requireType(value, pointer, json::value_t::array, "an array of strings");
        std::vector<std::string> texts;
        for (std::size_t index = 0; index < value.size(); ++index) {
            texts.push_back(text(value[index], elementPointer(pointer, index)));
        }
        return texts;
    }

    // Three whole numbers from 0, each within the int in which the host
    // reports it; a sign is none of them.
    HostVersion version(const json& value, const std::string& pointer) const {
        const std::string spelling = text(value, pointer);
        HostVersion version{};
        // The sign is looked for before parseHostVersion runs, so its refusal does not hang on how
        // that function reads numbers: "1.+2.3" fails here already.
        if (spelling.find_first_of("+-") != std::string::npos || !parseHostVersion(spelling, version)) {
            fail(pointer, named(pointer) + " must be of the form X.Y.Z, three whole numbers from 0 to " +
                              std::to_string(INT_MAX) + ", not " + shown(value));
        }
        return version;
    }

    // A text of the file as JSON spells it, so that a line break in it
    // cannot break the error's line.
    static std::string spelled(const std::string& text) { return json(text).dump(); }

    static std::string named(const std::string& pointer) {
        return pointer.empty() ? "the file" : "\"" + pointer + "\"";
    }

private:
    void requireType(const json& value, const std::string& pointer, json::value_t type, const char* kind) const {
        // Integers and unsigned integers are both numbers to whoever writes the file.
        if (value.type() != type) {
            fail(pointer, named(pointer) + " must be " + kind + ", not " + shown(value));
        }
    }

    static std::string shown(const json& value) {
        // An array or object is shown by its type alone, which keeps the message short; a plain
        // value follows its type, as in "number 3". dump escapes line breaks within a string, so
        // the error stays one line.
        return std::string(value.type_name()) + (value.is_primitive() ? " " + value.dump() : "");
    }

    std::string path_;
    const LineTree& lines_;
};

std::map<std::string, std::string> readTexts(const Reader& reader, const json& value) {
    const std::string pointer = "/texts";
    // The allowed keys are the whole table of export names, so a name added there is accepted here
    // without a change. Names that the object leaves out are missing from the map and are no
    // error.
    reader.requireObject(value, pointer, {std::begin(kTextExportNames), std::end(kTextExportNames)});
    std::map<std::string, std::string> texts;
    for (const auto& [name, text] : value.items()) {
        texts[name] = reader.text(text, memberPointer(pointer, name));
    }
    return texts;
}

ExpectedStartUp readStartUp(const Reader& reader, const json& value) {
    const std::string pointer = "/startUp";
    reader.requireObject(value, pointer, {"oldestHostVersion", "refusalMessage", "showsLogTab", "log"});
    ExpectedStartUp startUp;
    if (value.contains("oldestHostVersion")) {
        const json& oldest = value.at("oldestHostVersion");
        // Three states: without the key the outer optional stays empty, null fills it with an
        // empty inner one, and a string such as "3.1.0" gives a version. The typed empty optional
        // is needed: assigning std::nullopt would empty the outer one, and null would read as not
        // said.
        startUp.oldestHostVersion =
            oldest.is_null() ? std::optional<HostVersion>() : reader.version(oldest, pointer + "/oldestHostVersion");
    }
    if (value.contains("refusalMessage")) {
        // Needs oldestHostVersion read above. A stated null contradicts a refusal message; where
        // the key is missing, the outer optional is empty and the message is taken.
        if (startUp.oldestHostVersion && !*startUp.oldestHostVersion) {
            reader.fail(pointer + "/refusalMessage",
                        "a plugin that starts at every host version (\"oldestHostVersion\": null) refuses none");
        }
        startUp.refusalMessage = reader.text(value.at("refusalMessage"), pointer + "/refusalMessage");
    }
    if (value.contains("showsLogTab")) {
        if (!value.at("showsLogTab").is_boolean()) {
            reader.fail(pointer + "/showsLogTab", "\"" + pointer + "/showsLogTab\" must be true or false");
        }
        startUp.showsLogTab = value.at("showsLogTab").get<bool>();
    }
    if (value.contains("log")) {
        startUp.log = reader.texts(value.at("log"), pointer + "/log");
    }
    return startUp;
}

// Serves parameters and writes alike. Pairs in an array, rather than an object's members, keep the
// order of the file and let one name stand twice: [["A", 1], ["A", "x"]] gives two writes, first
// the int 1, then the string "x".
std::vector<ParameterWrite> readWrites(const Reader& reader, const json& value, const std::string& pointer) {
    if (!value.is_array()) {
        reader.fail(pointer, Reader::named(pointer) + " must be an array of [name, value] pairs");
    }
    std::vector<ParameterWrite> writes;
    for (std::size_t index = 0; index < value.size(); ++index) {
        const std::string at = elementPointer(pointer, index);
        const json& pair = value[index];
        if (!pair.is_array() || pair.size() != 2) {
            reader.fail(at, Reader::named(at) + " must be a pair [name, value]");
        }
        const std::string name = reader.name(pair[0], elementPointer(at, 0));
        if (pair[1].is_string()) {
            writes.push_back({name, pair[1].get<std::string>()});
        } else {
            // Whatever is not a string must pass integer, so true, null and 1.5 fail here with the
            // line of the value.
            writes.push_back({name, reader.integer(pair[1], elementPointer(at, 1))});
        }
    }
    return writes;
}

// The keys of a command's description; a step of a sequence may also say
// that its dialog is cancelled.
std::vector<std::string> commandKeys() {
    // These are the keys that readCommand knows: one that it learns to read must be added here, or
    // requireObject refuses it first. "cancelled" is left out, so an entry of "/commands" that has
    // it is an unknown key.
    return {"command",    "parameters",    "dialogTitle", "dialogFilter", "dialogText",
            "whenChosen", "whenCancelled", "writes",      "log",          "messageBoxes"};
}
constexpr char kCancelledKey[] = "cancelled";

// A command with "dialogTitle" shows a dialog and writes by its outcome;
// one without shows none and writes "writes".
ExpectedCommand readCommand(const Reader& reader, const json& command, const std::string& at) {
    ExpectedCommand expected;
    expected.command = reader.name(reader.member(command, at, "command"), memberPointer(at, "command"));
    if (command.contains("parameters")) {
        expected.parameters = readWrites(reader, command.at("parameters"), memberPointer(at, "parameters"));
    }
    if (command.contains("dialogTitle")) {
        if (command.contains("writes")) {
            reader.fail(memberPointer(at, "writes"),
                        "\"writes\" is for a command that shows no dialog; one with \"dialogTitle\" writes "
                        "\"whenChosen\" and \"whenCancelled\"");
        }
        ExpectedDialog dialog;
        dialog.title = reader.text(command.at("dialogTitle"), memberPointer(at, "dialogTitle"));
        // The key must be there though its value may be null: null leaves the filter empty, while
        // a forgotten key is an error.
        const json& filter = reader.member(command, at, "dialogFilter");
        if (!filter.is_null()) {
            dialog.filter = reader.text(filter, memberPointer(at, "dialogFilter"));
        }
        if (command.contains("dialogText")) {
            dialog.secondText = reader.text(command.at("dialogText"), memberPointer(at, "dialogText"));
        }
        // Both outcomes must be stated, also where one writes nothing: that is said with an empty
        // array.
        dialog.whenChosen =
            readWrites(reader, reader.member(command, at, "whenChosen"), memberPointer(at, "whenChosen"));
        dialog.whenCancelled =
            readWrites(reader, reader.member(command, at, "whenCancelled"), memberPointer(at, "whenCancelled"));
        expected.dialog = std::move(dialog);
    } else {
        // Without a title these keys would have no effect, so they are errors. "cancelled" is
        // caught here for a step of a sequence, even when it is false.
        for (const char* key : {"dialogFilter", "dialogText", "whenChosen", "whenCancelled", kCancelledKey}) {
            if (command.contains(key)) {
                const std::string pointer = memberPointer(at, key);
                reader.fail(pointer, Reader::named(pointer) +
                                         " needs \"dialogTitle\", the title of the dialog that the command shows");
            }
        }
        expected.writes = readWrites(reader, reader.member(command, at, "writes"), memberPointer(at, "writes"));
    }
    // An empty array is not the same as no key: it fills the optional with an empty list, where a
    // missing key leaves it empty.
    if (command.contains("log")) {
        expected.log = reader.texts(command.at("log"), memberPointer(at, "log"));
    }
    if (command.contains("messageBoxes")) {
        expected.messageBoxes = reader.texts(command.at("messageBoxes"), memberPointer(at, "messageBoxes"));
    }
    return expected;
}

// Each name once, since the checks are named after it.
void requireNew(const Reader& reader, std::vector<std::string>& seen, const std::string& name,
                const std::string& pointer, const char* kind) {
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
        reader.fail(pointer,
                    Reader::named(pointer) + " names the " + kind + " \"" + name + "\" again; each is described once");
    }
    seen.push_back(name);
}

std::vector<ExpectedCommand> readCommands(const Reader& reader, const json& value) {
    const std::string pointer = "/commands";
    if (!value.is_array()) {
        reader.fail(pointer, "\"/commands\" must be an array of objects");
    }
    std::vector<ExpectedCommand> commands;
    std::vector<std::string> names;
    for (std::size_t index = 0; index < value.size(); ++index) {
        const std::string at = elementPointer(pointer, index);
        reader.requireObject(value[index], at, commandKeys());
        commands.push_back(readCommand(reader, value[index], at));
        requireNew(reader, names, commands.back().command, memberPointer(at, "command"), "command");
    }
    return commands;
}

std::vector<ExpectedSequence> readSequences(const Reader& reader, const json& value) {
    const std::string pointer = "/sequences";
    if (!value.is_array()) {
        reader.fail(pointer, "\"/sequences\" must be an array of objects");
    }
    std::vector<std::string> stepKeys = commandKeys();
    stepKeys.emplace_back(kCancelledKey);
    std::vector<ExpectedSequence> sequences;
    std::vector<std::string> names;
    for (std::size_t index = 0; index < value.size(); ++index) {
        const std::string at = elementPointer(pointer, index);
        const json& sequence = value[index];
        reader.requireObject(sequence, at, {"name", "steps"});
        ExpectedSequence expected;
        expected.name = reader.name(reader.member(sequence, at, "name"), memberPointer(at, "name"));
        // The names of the sequences must differ; the commands within the steps are not compared
        // and may repeat.
        requireNew(reader, names, expected.name, memberPointer(at, "name"), "sequence");
        const std::string stepsAt = memberPointer(at, "steps");
        const json& steps = reader.member(sequence, at, "steps");
        if (!steps.is_array() || steps.empty()) {
            reader.fail(stepsAt, Reader::named(stepsAt) + " must be an array of one or more commands");
        }
        for (std::size_t step = 0; step < steps.size(); ++step) {
            const std::string stepAt = elementPointer(stepsAt, step);
            reader.requireObject(steps[step], stepAt, stepKeys);
            // Begins as not cancelled, which stands for a chosen file. readCommand has refused
            // "cancelled" without "dialogTitle" by now, so below just the type of its value is
            // left to check.
            ExpectedStep expectedStep{readCommand(reader, steps[step], stepAt), false};
            if (steps[step].contains(kCancelledKey)) {
                const std::string cancelledAt = memberPointer(stepAt, kCancelledKey);
                if (!steps[step].at(kCancelledKey).is_boolean()) {
                    reader.fail(cancelledAt, Reader::named(cancelledAt) + " must be true or false");
                }
                expectedStep.cancelled = steps[step].at(kCancelledKey).get<bool>();
            }
            expected.steps.push_back(std::move(expectedStep));
        }
        sequences.push_back(std::move(expected));
    }
    return sequences;
}

// The host functions that zvhost does not provide.
constexpr const char* kUnprovidedFunctions[] = {
#define ZV_HOST_CALLED(name, ...)
#define ZV_HOST_BOUND(name) #name,
#include "hostlink/host_function_list.h"
};

std::vector<std::string> readUnprovided(const Reader& reader, const json& value) {
    const std::string pointer = "/unprovidedHostFunctions";
    std::vector<std::string> names = reader.texts(value, pointer);
    for (std::size_t index = 0; index < names.size(); ++index) {
        // The table holds char pointers, but names[index] is a std::string, so find compares the
        // letters and not addresses. Repeated names pass; the list keeps them in file order.
        if (std::find(std::begin(kUnprovidedFunctions), std::end(kUnprovidedFunctions), names[index]) ==
            std::end(kUnprovidedFunctions)) {
            const std::string at = elementPointer(pointer, index);
            reader.fail(at, Reader::named(at) + ": " + Reader::spelled(names[index]) +
                                " is no host function that zvhost leaves unprovided");
        }
    }
    return names;
}

// Each session's files, taken from `folder`; each answers file once.
std::vector<ExpectedSession> readSessions(const Reader& reader, const json& value, const std::string& folder) {
    const std::string pointer = "/sessions";
    if (!value.is_array()) {
        reader.fail(pointer, "\"/sessions\" must be an array of objects");
    }
    std::vector<ExpectedSession> sessions;
    std::vector<std::string> answersFiles;
    for (std::size_t index = 0; index < value.size(); ++index) {
        const std::string at = elementPointer(pointer, index);
        reader.requireObject(value[index], at, {"answers", "transcript"});
        const auto file = [&](const char* key) {
            return reader.name(reader.member(value[index], at, key), memberPointer(at, key));
        };
        const std::string answers = file("answers");
        // Compares the names as the file writes them, before they are joined to the folder.
        // Transcripts are not compared, so two sessions may share one.
        requireNew(reader, answersFiles, answers, memberPointer(at, "answers"), "answers file");
        sessions.push_back({joinedPath(folder, answers), joinedPath(folder, file("transcript"))});
    }
    return sessions;
}

// The file that an error is named by: the file's "source" where it states
// one, whose lines it keeps (the plugin kit's copy beside a module in the
// build tree names the plugin's own file so), else the file itself.
std::string nameInErrors(const json& document, const std::string& path) {
    // Runs before the document's shape is checked: on something other than an object find gives
    // end, and a "source" that is no string falls back to `path`, so that the error about it can
    // still be named.
    const auto source = document.find("source");
    if (source == document.end() || !source->is_string()) {
        return path;
    }
    // "source" is taken from the folder of `path` and tidied as text, without a look at the disk:
    // path "build/zv/a.json" with source "../../src/a.json" gives "src/a.json". An absolute source
    // stands by itself, as the path operator drops what is before it.
    return utf8FromPath(
        (pathFromUtf8(path).parent_path() / pathFromUtf8(source->get<std::string>())).lexically_normal());
}

}  // namespace

PluginExpectations readExpectations(const std::string& path) {
    return parseExpectations(expectationsText(path), path);
}

std::string expectationsText(const std::string& path) {
    SettingsFileBytes file = settingsFileBytes(path);
    if (!file.bytes) {
        throw ExpectationsError(path + ": " + file.refusal);
    }
    // An empty file is no error here but a text that is not JSON.
    return std::move(*file.bytes);
}

PluginExpectations parseExpectations(const std::string& text, const std::string& path) {
    JsonTextError error;
    LineTree lines;
    // `lines` is filled by the parse and the reader keeps a reference to it, so it has to stay
    // alive here until the last section is read.
    const std::optional<json> parsed = parseLocatedJson(text, lines, error);
    if (!parsed) {
        throw ExpectationsError(path + ":" + std::to_string(error.line) + ": " + error.what);
    }
    const json& document = *parsed;
    // Settled before the reader is built, since even the first complaint about the document's
    // shape carries this name. A text that did not parse has no "source" to read, so the error
    // above names `path`.
    const std::string statedIn = nameInErrors(document, path);
    const Reader reader(statedIn, lines);

    // The empty pointer is the document itself. No section is required, so {} parses to
    // expectations that turn on no checks.
    reader.requireObject(
        document, "",
        {"texts", "startUp", "farewellLog", "commands", "sequences", "unprovidedHostFunctions", "sessions", "source"});
    if (document.contains("source")) {
        reader.text(document.at("source"), "/source");
    }
    PluginExpectations expectations;
    if (document.contains("texts")) {
        expectations.texts = readTexts(reader, document.at("texts"));
    }
    if (document.contains("startUp")) {
        expectations.startUp = readStartUp(reader, document.at("startUp"));
    }
    if (document.contains("farewellLog")) {
        expectations.farewellLog = reader.texts(document.at("farewellLog"), "/farewellLog");
    }
    if (document.contains("commands")) {
        expectations.commands = readCommands(reader, document.at("commands"));
    }
    if (document.contains("sequences")) {
        expectations.sequences = readSequences(reader, document.at("sequences"));
    }
    if (document.contains("unprovidedHostFunctions")) {
        expectations.unprovidedHostFunctions = readUnprovided(reader, document.at("unprovidedHostFunctions"));
    }
    if (document.contains("sessions")) {
        // Beside the plugin's own file, which the kit's copy names.
        expectations.sessions =
            readSessions(reader, document.at("sessions"), utf8FromPath(pathFromUtf8(statedIn).parent_path()));
    }
    return expectations;
}

std::string expectationsPathBeside(const std::string& modulePath) {
    // Replaces the last extension alone: "kit/a.b.dll" gives "kit/a.b.expectations.json", and a
    // module without an extension has the ending added.
    return utf8FromPath(pathFromUtf8(modulePath).replace_extension(".expectations.json"));
}

}  // namespace zvhost
