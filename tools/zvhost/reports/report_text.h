// The module's texts as validate's reports show them: within a cap, since a
// module may answer a text of any length, and, in the text report, on one
// line that nothing the module answers can split or use to steer the
// terminal.
#ifndef ZVHOST_REPORT_TEXT_H
#define ZVHOST_REPORT_TEXT_H

#include "system/one_line_text.h"

#include <cstddef>
#include <string>

namespace zvhost {

// The most bytes of one text (a check's detail, a finding, a name) that a
// report shows.
inline constexpr std::size_t kReportTextCap = 4096;

// `text` whole when it fits the cap; else as much of its start as fits, cut
// before a character that would not fit whole, and "… (N bytes in all)".
std::string cappedText(const std::string& text);

}  // namespace zvhost

#endif
