#include "reports/report_text.h"

namespace zvhost {

std::string cappedText(const std::string& text) {
    if (text.size() <= kReportTextCap) {
        return text;
    }
    // Back from the cap to the start of a character, so that the text cut
    // stays UTF-8 where it was; a character takes four bytes at most.
    std::size_t end = kReportTextCap;
    while (end > kReportTextCap - 3 && (static_cast<unsigned char>(text[end]) & 0xc0U) == 0x80U) {
        --end;
    }
    return text.substr(0, end) + "\xe2\x80\xa6 (" + std::to_string(text.size()) + " bytes in all)";
}

}  // namespace zvhost
