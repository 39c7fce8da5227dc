// Checks of option values that say what the value must be in the option's
// own terms, where CLI11's would speak of conversions and ranges.
#ifndef ZVHOST_OPTION_CHECKS_H
#define ZVHOST_OPTION_CHECKS_H

#include <CLI/CLI.hpp>

#include <string>

namespace zvhost {

// A whole number from 1 to `most`, said in its unit (none where empty).
CLI::Validator wholeNumber(unsigned long long most, const std::string& unit);

// A file that says what to do (an answers file): an existing regular file,
// not a folder, a FIFO or a device, of at most kMostSettingsFileBytes,
// looked up by the UTF-8 path as given, which CLI11's own check would look
// up in the system's narrow encoding.
CLI::Validator settingsFile();

// A file that can be written: one that is there and opens for writing, or a
// new one that its folder takes. Known before any work, so that a report or
// a recording is not lost at the end of it; the check changes nothing, an
// existing file opened without being cut and a new one removed again.
CLI::Validator writableFile();

}  // namespace zvhost

#endif
