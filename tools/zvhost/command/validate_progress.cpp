#include "command/validate_progress.h"

#include "reports/report_text.h"
#include "system/utf8_paths.h"

#include <algorithm>

namespace zvhost {
namespace {

// Narrower than any terminal that shows a report: a line that wrapped would
// not be rewritten in place.
constexpr std::size_t kMostColumns = 79;

bool beginsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
}

std::size_t columnsOf(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), beginsCharacter));
}

// As much of `text` as fits in kMostColumns, cut before a character.
std::string fitted(const std::string& text) {
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (beginsCharacter(text[at]) && ++columns > kMostColumns) {
            return text.substr(0, at);
        }
    }
    return text;
}

}  // namespace

void ValidateProgress::beginModule(const std::string& modulePath) {
    const std::lock_guard<std::mutex> lock(mutex_);
    moduleName_ = onOneLine(utf8FromPath(pathFromUtf8(modulePath).filename()));
    ended_ = 0;
    failed_ = 0;
}

void ValidateProgress::checkEnded(const CheckResult& result, std::size_t chosen) {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++ended_;
    failed_ += result.verdict == Verdict::Passed || result.verdict == Verdict::Skipped ? 0 : 1;
    // The module's name last, where a long one may be cut.
    show("[" + std::to_string(ended_) + "/" + std::to_string(chosen) + " ended, " + std::to_string(failed_) +
         " failed] " + verdictName(result.verdict) + "  " + result.id + "  " + moduleName_);
}

void ValidateProgress::wipe() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (shownColumns_ > 0) {
        terminal_ << '\r' << std::string(shownColumns_, ' ') << '\r' << std::flush;
        shownColumns_ = 0;
    }
}

// Blanks cover what the last line held beyond the new one: a terminal and a
// console alike take a carriage return, not every one an erasing sequence.
void ValidateProgress::show(const std::string& line) {
    const std::string shown = fitted(line);
    const std::size_t columns = columnsOf(shown);
    terminal_ << '\r' << shown << std::string(shownColumns_ > columns ? shownColumns_ - columns : 0, ' ') << std::flush;
    shownColumns_ = columns;
}

}  // namespace zvhost
