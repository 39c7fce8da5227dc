#include "expectations/located_json.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <system_error>
#include <utility>

namespace zvhost {
namespace {

using nlohmann::json;

// The parser reports no places of what it parsed, only of where it failed;
// so it reads the text through an iterator that counts the lines drawn, and
// each value's line is noted as the value is met.
struct LineCount {
    int newlines = 0;
    bool lastWasNewline = false;

    // The line of the token just read. A number is known to end only when
    // the character after it has been drawn, which may be a line's end.
    int line() const { return 1 + newlines - (lastWasNewline ? 1 : 0); }
};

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

// Notes the line of every key and value in the tree, and stops at the first
// error: the parser's, or nesting beyond the bound.
class LineNotes : public nlohmann::json_sax<json> {
public:
    LineNotes(const std::string& text, const LineCount& count, LineTree& root)
        : text_(text), count_(count), root_(root) {}

    bool null() override { return value() != nullptr; }
    bool boolean(bool) override { return value() != nullptr; }
    bool number_integer(number_integer_t) override { return value() != nullptr; }
    bool number_unsigned(number_unsigned_t) override { return value() != nullptr; }
    bool number_float(number_float_t, const string_t&) override { return value() != nullptr; }
    bool string(string_t&) override { return value() != nullptr; }
    bool binary(binary_t&) override { return value() != nullptr; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t& key) override {
        // A key given twice would stand for its last value alone, silently
        // dropping the first: an error at the second.
        const auto [member, added] = open_.back()->members.try_emplace(key, LineTree{count_.line(), {}, {}});
        if (!added) {
            error_ = {count_.line(), "the key " + json(key).dump(-1, ' ', false, json::error_handler_t::replace) +
                                         " is given twice, first at line " + std::to_string(member->second.line)};
            return false;
        }
        pendingMember_ = &member->second;
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) override {
        // The line of the last character that the parser took.
        const auto end = text_.begin() + static_cast<std::ptrdiff_t>(std::min(position, text_.size()));
        const int line = 1 + static_cast<int>(std::count(text_.begin(), end == text_.begin() ? end : end - 1, '\n'));
        constexpr int kNumberOverflow = 406;
        if (error.id == kNumberOverflow) {
            error_ = {line, "the number " + lastToken + " is out of range"};
            return false;
        }
        // The parser's own message, without its own numbering and place.
        std::string what = error.what();
        const std::size_t reason = what.find(": ");
        error_ = {line, "not JSON: " + (reason != std::string::npos ? what.substr(reason + 2) : what)};
        return false;
    }

    const std::optional<JsonTextError>& error() const { return error_; }

private:
    // The node of the value just met: the root, the next element of an
    // array, or the member whose key came before (which keeps the key's
    // line, where a reader looks for it).
    LineTree* value() {
        if (open_.empty()) {
            root_.line = count_.line();
            return &root_;
        }
        if (pendingMember_ != nullptr) {
            return std::exchange(pendingMember_, nullptr);
        }
        // Elements are added only while their array is the innermost one
        // open, so the nodes of open containers never move.
        return &open_.back()->elements.emplace_back(LineTree{count_.line(), {}, {}});
    }

    bool enter() {
        if (open_.size() == kDeepestNesting) {
            error_ = {count_.line(), "nested deeper than " + std::to_string(kDeepestNesting) + " levels"};
            return false;
        }
        open_.push_back(value());
        return true;
    }

    bool leave() {
        open_.pop_back();
        return true;
    }

    const std::string& text_;
    const LineCount& count_;
    LineTree& root_;
    std::vector<LineTree*> open_;
    LineTree* pendingMember_ = nullptr;
    std::optional<JsonTextError> error_;
};

// RFC 6901's escapes, so that a key holding "/" or "~" stays one step.
std::string escaped(const std::string& key) {
    std::string step;
    for (const char letter : key) {
        step += letter == '~' ? "~0" : letter == '/' ? "~1" : std::string(1, letter);
    }
    return step;
}

std::string unescaped(const std::string& step) {
    std::string key;
    for (std::size_t at = 0; at < step.size(); ++at) {
        if (step[at] == '~' && at + 1 < step.size()) {
            key += step[++at] == '0' ? '~' : '/';
        } else {
            key += step[at];
        }
    }
    return key;
}

}  // namespace

std::optional<json> parseLocatedJson(const std::string& text, LineTree& lines, JsonTextError& error) {
    LineCount count;
    LineNotes notes(text, count, lines);
    json::sax_parse(CountingIterator(text.data(), &count), CountingIterator(text.data() + text.size(), &count), &notes);
    if (notes.error()) {
        error = *notes.error();
        return std::nullopt;
    }
    // The same parser found no fault in the text, so this parse finds none.
    return json::parse(text);
}

std::string memberPointer(const std::string& pointer, const std::string& key) {
    return pointer + "/" + escaped(key);
}

std::string elementPointer(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::optional<int> lineOf(const LineTree& lines, const std::string& pointer) {
    const LineTree* node = &lines;
    for (std::size_t at = 0; at < pointer.size();) {
        const std::size_t next = std::min(pointer.find('/', at + 1), pointer.size());
        const std::string step = pointer.substr(at + 1, next - at - 1);
        at = next;
        if (!node->members.empty()) {
            const auto member = node->members.find(unescaped(step));
            if (member == node->members.end()) {
                return std::nullopt;
            }
            node = &member->second;
            continue;
        }
        std::size_t index = 0;
        const auto [end, failure] = std::from_chars(step.data(), step.data() + step.size(), index);
        if (failure != std::errc{} || end != step.data() + step.size() || index >= node->elements.size()) {
            return std::nullopt;
        }
        node = &node->elements[index];
    }
    return node->line;
}

}  // namespace zvhost
