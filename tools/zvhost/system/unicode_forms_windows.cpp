/*
 * Composes and upper-cases names through Windows calls that work on UTF-16: each function widens
 * the UTF-8 text, lets `converted` run the call with a buffer that it sizes, and narrows the
 * result again. When the conversion fails, the caller gets its input back unchanged.
 */
#include "system/unicode_forms.h"

#include "system/utf8_paths.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace zvhost {
namespace {

// Whether `convert(source, length, destination, capacity)` made `result`
// of `text`.
template <typename Conversion>
bool converted(const std::wstring& text, std::wstring& result, Conversion convert) {
    const int length = static_cast<int>(text.size());
    // `LCMapStringEx` refuses a length of 0, and a size of 0 means failure below, so empty text is
    // answered here.
    if (length == 0) {
        result.clear();
        return true;
    }
    int size = convert(text.c_str(), length, nullptr, 0);
    // NormalizeString answers an estimate of the size, which may be short,
    // and on a short buffer the estimate negated: it is asked again.
    for (int attempt = 0; attempt < 4 && size > 0; ++attempt) {
        result.resize(static_cast<std::size_t>(size));
        const int written = convert(text.c_str(), length, result.data(), size);
        if (written > 0) {
            result.resize(static_cast<std::size_t>(written));
            return true;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            return false;
        }
        // `LCMapStringEx` answers 0 on a short buffer, which gives no estimate, so the size at
        // least doubles: from 10, an answer of -14 gives 20, and -30 gives 30.
        size = std::max(-written, 2 * size);
    }
    return false;
}

std::string inUtf8(const std::wstring& text) {
    return utf8FromPath(std::filesystem::path(text));
}

}  // namespace

std::string composedForm(const std::string& utf8) {
    std::wstring composed;
    const bool done = converted(pathFromUtf8(utf8).wstring(), composed,
                                [](const wchar_t* source, int length, wchar_t* destination, int capacity) {
                                    return NormalizeString(NormalizationC, source, length, destination, capacity);
                                });
    return done ? inUtf8(composed) : utf8;
}

std::string comparedName(const std::string& utf8) {
    std::wstring upper;
    const bool done = converted(pathFromUtf8(utf8).wstring(), upper,
                                [](const wchar_t* source, int length, wchar_t* destination, int capacity) {
                                    // Without `LCMAP_LINGUISTIC_CASING` the mapping follows the
                                    // file system's casing rules, not those of a language.
                                    return LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, source, length,
                                                         destination, capacity, nullptr, nullptr, 0);
                                });
    return done ? inUtf8(upper) : utf8;
}

}  // namespace zvhost
