/*
 * Reads a plugin's expectations file into a PluginExpectations, or throws an ExpectationsError
 * that names the file and, where it is known, the line. The text is parsed twice: first into a
 * document, which also finds syntax errors, then as a stream of events that notes on which line
 * each value stands. A reader then walks the document, checks keys and types, and looks up the
 * line by the JSON pointer of whatever does not fit. Sections and settings that the file leaves
 * out stay empty in the result, which sets them apart from ones given as empty.
 */
#include "validate/plugin_expectations.h"

#include "plugin/plugin_exports.h"
#include "system/utf8_paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zvhost {
namespace {

using nlohmann::json;

// The parser reports no places of what it parsed, only of where it failed;
// so the text is parsed once more, through an iterator that counts the lines
// that the parser has drawn, and each value's line is noted by its pointer.
struct LineCount {
    int newlines = 0;
    // Set when the newest character drawn is a newline, which line() then takes back. In a first
    // line that ends with the number 12, the parser draws the newline to see the number end:
    // newlines is 1, and the line is 1 + 1 - 1 = 1.
    bool lastWasNewline = false;

    // The line of the token just read. A number is known to end only when
    // the character after it has been drawn, which may be a line's end.
    int line() const { return 1 + newlines - (lastWasNewline ? 1 : 0); }
};

// An input iterator over the text that counts a character when it is stepped past. The count lies
// outside, behind a pointer, because the parser works on its own copies of the iterator and they
// must all add to the same one.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, LineCount* count) : at_(at), count_(count) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        // The character is looked at before the step, since afterwards at_ may be the end of the
        // text, which must not be read.
        count_->newlines += *at_ == '\n' ? 1 : 0;
        count_->lastWasNewline = *at_ == '\n';
        ++at_;
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_;
    LineCount* count_;
};

// Notes the line of every key and value under its JSON pointer.
class LineNotes : public nlohmann::json_sax<json> {
public:
    explicit LineNotes(const LineCount& count) : count_(count) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        // The container is noted as a value of its parent before its own level is pushed. The
        // other way round, its line would go under the pointer of a member.
        value();
        levels_.push_back({false, {}, 0});
        return true;
    }
    bool key(string_t& key) override {
        levels_.back().key = key;
        // Called before the value is read, so this entry comes first, and the emplace in value()
        // for the same pointer changes nothing.
        lines_.emplace(pointer(), count_.line());
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override {
        value();
        // The index starts at -1 because value() raises it before it notes an element, so the
        // first element gets 0.
        levels_.push_back({true, {}, -1});
        return true;
    }
    bool end_array() override { return leave(); }
    // The same text has already passed the first parse, so nothing has to be reported from here.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    // Moves the map out, so it can be called only on an object that is being given up.
    std::map<std::string, int> lines() && { return std::move(lines_); }

private:
    // One object or array that is still open. An object uses `key`, the member being read, and an
    // array uses `index`, the element being read.
    struct Level {
        bool isArray;
        std::string key;
        int index;
    };

    // Joins the open levels from the outermost in: the second element of "log" within "startUp" is
    // /startUp/log/1, and the whole document is the empty string. Keys go in as they stand,
    // without JSON Pointer's escapes. The pointers that the reader builds must be spelled the same
    // way, or fail() finds no line.
    std::string pointer() const {
        std::string pointer;
        for (const Level& level : levels_) {
            pointer += "/" + (level.isArray ? std::to_string(level.index) : level.key);
        }
        return pointer;
    }

    // A key's line stands for its value, which may begin on a later line.
    bool value() {
        if (!levels_.empty() && levels_.back().isArray) {
            ++levels_.back().index;
        }
        lines_.emplace(pointer(), count_.line());
        return true;
    }

    bool leave() {
        levels_.pop_back();
        return true;
    }

    // The object that the iterators write to, so it has to outlive these notes.
    const LineCount& count_;
    std::vector<Level> levels_;
    std::map<std::string, int> lines_;
};

// The pointer to a member of what `pointer` points to.
std::string memberOf(std::string pointer, const std::string& key) {
    pointer += '/';
    pointer += key;
    return pointer;
}

// Walks the parsed file; what does not fit is one error with the line.
class Reader {
public:
    Reader(std::string path, std::map<std::string, int> lines) : path_(std::move(path)), lines_(std::move(lines)) {}

    // Throws in every case, which lets callers use a value right after its check. A pointer
    // without a noted line gives a message with the file name alone.
    [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
        const auto line = lines_.find(pointer);
        throw ExpectationsError(path_ + (line != lines_.end() ? ":" + std::to_string(line->second) : "") + ": " + what);
    }

    // `value` is an object whose keys are all among `allowed`.
    void requireObject(const json& value, const std::string& pointer, const std::vector<std::string>& allowed) const {
        requireType(value, pointer, json::value_t::object, "an object");
        for (const auto& [key, member] : value.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                // The error points at the line of the unknown key itself, not at the object around
                // it.
                fail(memberOf(pointer, key), "unknown key \"" + key + "\" in " + named(pointer));
            }
        }
    }

    // The member `key` of an object that requireObject accepted.
    const json& member(const json& object, const std::string& pointer, const std::string& key) const {
        if (!object.contains(key)) {
            // A missing key has no line of its own, so the line of the object that lacks it is
            // given.
            fail(pointer, named(pointer) + " lacks \"" + key + "\"");
        }
        return object.at(key);
    }

    std::string text(const json& value, const std::string& pointer) const {
        requireType(value, pointer, json::value_t::string, "a string");
        return value.get<std::string>();
    }

    int integer(const json& value, const std::string& pointer) const {
        // Unsigned values are tested first, because is_number_integer holds for them too. Read as
        // a signed 64-bit number, 18446744073709551615 would become -1 and pass. 2147483648 is one
        // too large, and a number written with a fraction, such as 2.0, is refused as well.
        const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT_MAX
                          : value.is_number_integer()
                              ? value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX
                              : false;
        if (!fits) {
            fail(pointer, named(pointer) + " must be a whole number that fits an int, not " + shown(value));
        }
        return value.get<int>();
    }

    std::vector<std::string> texts(const json& value, const std::string& pointer) const {
        requireType(value, pointer, json::value_t::array, "an array of strings");
        std::vector<std::string> texts;
        for (std::size_t index = 0; index < value.size(); ++index) {
            // Each element is checked under its own pointer, so a wrong one is reported with its
            // own line and not with the array's.
            texts.push_back(text(value[index], pointer + "/" + std::to_string(index)));
        }
        return texts;
    }

    HostVersion version(const json& value, const std::string& pointer) const {
        HostVersion version{};
        // text() refuses anything that is not a string first, so this message is left for strings
        // of the wrong form.
        if (!parseHostVersion(text(value, pointer), version)) {
            fail(pointer, named(pointer) + " must be of the form X.Y.Z, not " + shown(value));
        }
        return version;
    }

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
        // Objects and arrays are named by type alone, since their content could be long. The
        // number 7 reads as "number 7".
        return std::string(value.type_name()) + (value.is_primitive() ? " " + value.dump() : "");
    }

    std::string path_;
    std::map<std::string, int> lines_;
};

std::map<std::string, std::string> readTexts(const Reader& reader, const json& value) {
    const std::string pointer = "/texts";
    // The allowed keys are the export names themselves, so a misspelt name is an error and not a
    // text that is silently left unchecked.
    reader.requireObject(value, pointer, {std::begin(kTextExportNames), std::end(kTextExportNames)});
    std::map<std::string, std::string> texts;
    for (const auto& [name, text] : value.items()) {
        texts[name] = reader.text(text, memberOf(pointer, name));
    }
    return texts;
}

ExpectedStartUp readStartUp(const Reader& reader, const json& value) {
    const std::string pointer = "/startUp";
    reader.requireObject(value, pointer, {"oldestHostVersion", "refusalMessage", "showsLogTab", "log"});
    ExpectedStartUp startUp;
    if (value.contains("oldestHostVersion")) {
        const json& oldest = value.at("oldestHostVersion");
        // Both branches give an optional<HostVersion>, so the outer optional is filled even for
        // null: a missing key leaves both empty, null fills the outer one only, and a version
        // fills both. Assigning std::nullopt directly would empty the outer one and make null look
        // like a missing key.
        startUp.oldestHostVersion =
            oldest.is_null() ? std::optional<HostVersion>() : reader.version(oldest, pointer + "/oldestHostVersion");
    }
    if (value.contains("refusalMessage")) {
        // Needs oldestHostVersion to have been read above. The first test asks whether the file
        // states it, the second whether it was null; a message without any stated version is
        // accepted.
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

std::vector<ParameterWrite> readWrites(const Reader& reader, const json& value, const std::string& pointer) {
    if (!value.is_array()) {
        reader.fail(pointer, Reader::named(pointer) + " must be an array of [name, value] pairs");
    }
    std::vector<ParameterWrite> writes;
    for (std::size_t index = 0; index < value.size(); ++index) {
        const std::string at = pointer + "/" + std::to_string(index);
        const json& pair = value[index];
        if (!pair.is_array() || pair.size() != 2) {
            reader.fail(at, Reader::named(at) + " must be a pair [name, value]");
        }
        const std::string name = reader.text(pair[0], at + "/0");
        // A string is kept as written, with any placeholder for the chosen path still in it.
        // Anything else has to be a whole number, so true, null or a nested array fails in
        // integer().
        if (pair[1].is_string()) {
            writes.push_back({name, pair[1].get<std::string>()});
        } else {
            writes.push_back({name, reader.integer(pair[1], at + "/1")});
        }
    }
    return writes;
}

std::vector<ExpectedCommand> readCommands(const Reader& reader, const json& value) {
    const std::string pointer = "/commands";
    if (!value.is_array()) {
        reader.fail(pointer, "\"/commands\" must be an array of objects");
    }
    std::vector<ExpectedCommand> commands;
    for (std::size_t index = 0; index < value.size(); ++index) {
        const std::string at = pointer + "/" + std::to_string(index);
        const json& command = value[index];
        reader.requireObject(command, at,
                             {"command", "dialogTitle", "dialogFilter", "dialogText", "whenChosen", "whenCancelled"});
        ExpectedCommand expected;
        expected.command = reader.text(reader.member(command, at, "command"), at + "/command");
        expected.dialogTitle = reader.text(reader.member(command, at, "dialogTitle"), at + "/dialogTitle");
        // The key must be there even when its value is null: null leaves dialogFilter empty, while
        // a missing key is an error. For dialogText below, it is the missing key that leaves it
        // empty.
        const json& filter = reader.member(command, at, "dialogFilter");
        if (!filter.is_null()) {
            expected.dialogFilter = reader.text(filter, at + "/dialogFilter");
        }
        if (command.contains("dialogText")) {
            expected.dialogText = reader.text(command.at("dialogText"), at + "/dialogText");
        }
        // Both lists are required, so a command that writes nothing says so with an empty array.
        expected.whenChosen = readWrites(reader, reader.member(command, at, "whenChosen"), at + "/whenChosen");
        expected.whenCancelled = readWrites(reader, reader.member(command, at, "whenCancelled"), at + "/whenCancelled");
        commands.push_back(std::move(expected));
    }
    return commands;
}

}  // namespace

PluginExpectations readExpectations(const std::string& path) {
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    std::ostringstream content;
    if (!file) {
        throw ExpectationsError(path + ": cannot be read");
    }
    // An empty file inserts nothing, which is no error here but a text
    // that is not JSON.
    content << file.rdbuf();
    // Opening can succeed where reading fails, so the stream is asked again after the copy.
    if (file.bad()) {
        throw ExpectationsError(path + ": cannot be read");
    }
    const std::string text = content.str();

    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        // The parser counts bytes from 1 and includes the one it stopped at, which can lie past
        // the end of the text; hence the min.
        const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(error.byte, text.size()));
        const auto line = 1 + std::count(text.begin(), end == text.begin() ? end : end - 1, '\n');
        // The parser's own message, without its own numbering and place.
        std::string what = error.what();
        const std::size_t reason = what.find(": ");
        what = reason != std::string::npos ? what.substr(reason + 2) : what;
        throw ExpectationsError(path + ":" + std::to_string(line) + ": not JSON: " + what);
    }
    LineCount count;
    LineNotes notes(count);
    // Runs only for text that json::parse has accepted, so its result is not asked for. Both
    // iterators share `count`, which `notes` reads at each event.
    json::sax_parse(CountingIterator(text.data(), &count), CountingIterator(text.data() + text.size(), &count), &notes);
    const Reader reader(path, std::move(notes).lines());

    // The empty pointer means the whole file. Since this comes first, the sections below may rely
    // on the document being an object.
    reader.requireObject(document, "", {"texts", "startUp", "farewellLog", "commands"});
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
    return expectations;
}

std::string expectationsPathBeside(const std::string& modulePath) {
    // Only the last extension is replaced: demo.dll gives demo.expectations.json, and demo.v2.so
    // gives demo.v2.expectations.json.
    return utf8FromPath(pathFromUtf8(modulePath).replace_extension(".expectations.json"));
}

}  // namespace zvhost
