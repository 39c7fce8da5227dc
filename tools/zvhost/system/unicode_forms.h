// Names as the file system and as users' tools spell them: the same name
// may be written composed ("ü", as Windows and Linux tools write it) or
// decomposed ("u" and a combining diaeresis, as macOS writes it), and
// Windows takes names in any case.
#ifndef ZVHOST_UNICODE_FORMS_H
#define ZVHOST_UNICODE_FORMS_H

#include <string>

namespace zvhost {

// The UTF-8 text in Unicode's composed form (NFC); text that is no valid
// UTF-8 as it is.
std::string composedForm(const std::string& utf8);

// The name as the file system compares names: itself on Linux, in upper
// case on Windows, so that two names with one key may name one file.
std::string comparedName(const std::string& utf8);

}  // namespace zvhost

#endif
