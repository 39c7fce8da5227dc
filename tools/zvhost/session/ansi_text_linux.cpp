#include "session/ansi_text.h"

#include <iconv.h>

#include <memory>

namespace zvhost {
namespace {

// glibc's iconv, under the name that it gives this code page.
constexpr char kIconvName[] = "WINDOWS-1252";

struct CloseConverter {
    void operator()(void* converter) const { iconv_close(converter); }
};

}  // namespace

std::string ansiCodePageName() {
    return "Windows-1252";
}

std::optional<std::string> utf8FromAnsi(std::string_view bytes) {
    iconv_t opened = iconv_open("UTF-8", kIconvName);
    if (opened == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr): iconv's own failure value
        return std::nullopt;
    }
    const std::unique_ptr<void, CloseConverter> converter(opened);
    // A byte of this code page is at most three bytes of UTF-8.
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
