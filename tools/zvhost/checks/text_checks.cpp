#include "checks/text_checks.h"

#include "checks/listed_texts.h"
#include "checks/probe.h"
#include "plugin/plugin_exports.h"
#include "plugin/plugin_module.h"

#include <map>

namespace zvhost {
namespace {

Finding checkExports(const std::string& modulePath) {
    const PluginModule module(modulePath);
    std::vector<std::string> missing;
    for (const char* name : kTextExportNames) {
        if (module.findExport(name) == nullptr) {
            missing.emplace_back(name);
        }
    }
    if (module.findExport(kCreatePluginExport) == nullptr) {
        missing.emplace_back(kCreatePluginExport);
    }
    return missing.empty() ? Finding{} : "missing exports " + listed(missing);
}

// Each text is one constant: present, the same pointer on every call and,
// where the expectations name it, the text expected.
Finding checkTexts(const std::string& modulePath, const std::map<std::string, std::string>& expected) {
    const PluginModule module(modulePath);
    TLZVPluginTextFunction texts[kTextExportCount];
    for (std::size_t index = 0; index < kTextExportCount; ++index) {
        texts[index] = reinterpret_cast<TLZVPluginTextFunction>(exportNeeded(module, kTextExportNames[index]));
    }
    for (std::size_t index = 0; index < kTextExportCount; ++index) {
        const std::string name = kTextExportNames[index];
        const char* first = texts[index]();
        if (first == nullptr) {
            return name + " answered null";
        }
        const auto expectedText = expected.find(name);
        if (expectedText != expected.end() && first != expectedText->second) {
            return name + " answered " + quoted(first) + ", expected " + quoted(expectedText->second);
        }
        if (texts[index]() != first) {
            return name + " answered another pointer on its second call";
        }
    }
    return {};
}

}  // namespace

std::vector<Check> textChecks(const PluginExpectations& expectations) {
    const auto texts = expectations.texts.value_or(std::map<std::string, std::string>{});
    return {
        {"exports-present", "the seven exports are present", false, checkExports},
        {"texts-stable", "the texts are present, stable and as expected", false,
         [texts](const std::string& path) { return checkTexts(path, texts); }},
    };
}

}  // namespace zvhost
