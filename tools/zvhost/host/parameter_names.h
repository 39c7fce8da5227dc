// Names of parameters that are nearly the same: a script that sets "value"
// and a plugin that reads "Value" never meet, and the host says nothing of
// it, since for the host they are two parameters.
#ifndef ZVHOST_PARAMETER_NAMES_H
#define ZVHOST_PARAMETER_NAMES_H

#include <map>
#include <optional>
#include <string>

namespace zvhost {

// Whether the two names differ only in case, or by one character put in,
// left out or changed, in any case.
bool nearlySameName(const std::string& one, const std::string& other);

// The name among those of `strings` that is nearly `name`, one that differs
// only in case before any other; none when no name is.
std::optional<std::string> nearlySameNameIn(const std::string& name, const std::map<std::string, std::string>& strings);

}  // namespace zvhost

#endif
