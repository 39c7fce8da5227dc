// A JSON text parsed with the line of each of its values, so that an error
// in what the text says can name the line where it stands. The text is
// trusted no further than its size: nesting has a small bound, numbers must
// fit a double, and the cost is linear in the text.
#ifndef ZVHOST_LOCATED_JSON_H
#define ZVHOST_LOCATED_JSON_H

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvhost {

// The lines of a value and of what it holds, shaped as the value is: each
// key and each element once, however deep it lies.
struct LineTree {
    int line = 0;
    std::map<std::string, LineTree> members;
    std::vector<LineTree> elements;
};

// Deeper than this no file that zvhost reads needs to nest.
inline constexpr std::size_t kDeepestNesting = 16;

// A text that is not JSON, or not within the bounds above: the line where
// the parser stopped and what was wrong there.
struct JsonTextError {
    int line = 0;
    std::string what;
};

// Parses `text` and notes its lines in `lines`; on an error answers nothing
// and fills `error`.
std::optional<nlohmann::json> parseLocatedJson(const std::string& text, LineTree& lines, JsonTextError& error);

// The pointer (RFC 6901) to the member `key` of what `pointer` points to.
std::string memberPointer(const std::string& pointer, const std::string& key);
std::string elementPointer(const std::string& pointer, std::size_t index);

// The line of the value that `pointer` points to; nothing for a pointer that
// leads nowhere in the tree.
std::optional<int> lineOf(const LineTree& lines, const std::string& pointer);

}  // namespace zvhost

#endif
