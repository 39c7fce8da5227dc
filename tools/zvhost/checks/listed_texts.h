// How a check's finding spells what it saw and what it expected: texts in
// double quotes, lists in brackets, writes as name=value.
#ifndef ZVHOST_LISTED_TEXTS_H
#define ZVHOST_LISTED_TEXTS_H

#include "host/simulated_host.h"

#include <string>
#include <variant>
#include <vector>

namespace zvhost {

inline std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

inline std::string listed(const std::vector<std::string>& texts) {
    std::string list = "[";
    for (const std::string& text : texts) {
        list += (list.size() > 1 ? ", " : "") + quoted(text);
    }
    return list + "]";
}

inline std::string listed(const std::vector<ParameterWrite>& writes) {
    std::string list = "[";
    for (const ParameterWrite& write : writes) {
        list += (list.size() > 1 ? ", " : "") + write.name + "=" +
                (std::holds_alternative<int>(write.value) ? std::to_string(std::get<int>(write.value))
                                                          : quoted(std::get<std::string>(write.value)));
    }
    return list + "]";
}

}  // namespace zvhost

#endif
