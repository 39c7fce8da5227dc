/*
 * Compares names byte by byte with ASCII case folded, to find one that is spelled slightly
 * differently. The pairwise test skips the common beginning, then demands equal remainders. The
 * search runs it over a sorted map and prefers a difference in case alone.
 */
#include "host/parameter_names.h"

#include <algorithm>

namespace zvhost {
namespace {

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameFrom(const std::string& one, std::size_t oneFrom, const std::string& other, std::size_t otherFrom) {
    // Comparing the lengths first keeps std::equal within `other`; neither start may exceed its
    // name's size.
    return one.size() - oneFrom == other.size() - otherFrom &&
           std::equal(one.begin() + static_cast<std::ptrdiff_t>(oneFrom), one.end(),
                      other.begin() + static_cast<std::ptrdiff_t>(otherFrom),
                      [](char a, char b) { return folded(a) == folded(b); });
}

}  // namespace

bool nearlySameName(const std::string& one, const std::string& other) {
    const std::string& shorter = one.size() <= other.size() ? one : other;
    const std::string& longer = one.size() <= other.size() ? other : one;
    if (longer.size() - shorter.size() > 1) {
        return false;
    }
    // "color" and "colour" part at 4: "r" from 4 is then compared with "r" from 5.
    std::size_t at = 0;
    while (at < shorter.size() && folded(shorter[at]) == folded(longer[at])) {
        ++at;
    }
    if (at == shorter.size()) {
        return true;
    }
    // Past the first difference the rest is the same: after one character
    // changed, or after the one that the longer name has more.
    return sameFrom(shorter, shorter.size() == longer.size() ? at + 1 : at, longer, at + 1);
}

std::optional<std::string> nearlySameNameIn(const std::string& name,
                                            const std::map<std::string, std::string>& strings) {
    std::optional<std::string> found;
    for (const auto& [setName, value] : strings) {
        if (setName.size() == name.size() && sameFrom(setName, 0, name, 0)) {
            return setName;
        }
        // The first near name is only kept while the search goes on: for "Value", "Valu" is found
        // first, yet a later "value" wins.
        if (!found && nearlySameName(setName, name)) {
            found = setName;
        }
    }
    return found;
}

}  // namespace zvhost
