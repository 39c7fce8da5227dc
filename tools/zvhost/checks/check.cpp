#include "checks/check.h"

#include <cctype>

namespace zvhost {

// A word starting at each capital that follows a small letter or a
// digit, and at each character that is neither letter nor digit.
std::string kebabCase(const std::string& name) {
    std::string id;
    bool afterLowerOrDigit = false;
    for (const char c : name) {
        const auto letter = static_cast<unsigned char>(c);
        const bool alphanumeric = letter < 0x80 && std::isalnum(letter) != 0;
        if (!alphanumeric || (std::isupper(letter) != 0 && afterLowerOrDigit)) {
            if (!id.empty() && id.back() != '-') {
                id += '-';
            }
        }
        if (alphanumeric) {
            id += static_cast<char>(std::tolower(letter));
        }
        afterLowerOrDigit = alphanumeric && std::isupper(letter) == 0;
    }
    while (!id.empty() && id.back() == '-') {
        id.pop_back();
    }
    return id;
}

}  // namespace zvhost
