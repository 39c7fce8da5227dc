#include "session/code_pages.h"

#include <iconv.h>

#include <memory>

namespace zvhost {
namespace {

// glibc's iconv names Mac Roman after the machine, the others after their
// numbers.
std::string iconvName(const CodePage& codePage) {
    return codePage.number == 10000 ? "MACINTOSH" : "CP" + std::to_string(codePage.number);
}

struct CloseConverter {
    void operator()(void* converter) const { iconv_close(converter); }
};

}  // namespace

CodePage ansiCodePage() {
    return {1252, "Windows-1252"};
}

std::optional<std::string> utf8FromCodePage(const CodePage& codePage, std::string_view bytes) {
    iconv_t opened = iconv_open("UTF-8", iconvName(codePage).c_str());
    if (opened == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr): iconv's own failure value
        return std::nullopt;
    }
    const std::unique_ptr<void, CloseConverter> converter(opened);
    // A byte of these code pages is at most three bytes of UTF-8.
    std::string text(3 * bytes.size(), '\0');
    // iconv takes its input as char** though it only reads it.
    char* in = const_cast<char*>(bytes.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    std::size_t inLeft = bytes.size();
    char* out = text.data();
    std::size_t outLeft = text.size();
    if (iconv(opened, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    text.resize(text.size() - outLeft);
    return text;
}

}  // namespace zvhost
