/*
 * Composes names with ICU's NFC normalizer and leaves them unchanged for comparison; a failure
 * that ICU reports gives back the input.
 */
#include "system/unicode_forms.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace zvhost {

std::string composedForm(const std::string& utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) != 0) {
        return utf8;
    }
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    const icu::UnicodeString composed = composer->normalize(text, status);
    std::string result;
    // `toUTF8String` appends to `result` and answers a reference to it, so `result` starts empty.
    return U_FAILURE(status) != 0 ? utf8 : composed.toUTF8String(result);
}

// Linux's file systems compare names byte by byte.
std::string comparedName(const std::string& utf8) {
    return utf8;
}

}  // namespace zvhost
