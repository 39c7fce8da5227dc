// What every host of this project expects the module to say of itself,
// spelled out here rather than taken from the module's sources, so that a
// wrong text in the module is caught. Plain data without the C++ standard
// library, so that every host can include it.
#ifndef HOST_EXPECTATIONS_EXPECTED_PLUGIN_TEXTS_H
#define HOST_EXPECTATIONS_EXPECTED_PLUGIN_TEXTS_H

namespace hostexpectations {

struct ExpectedText {
    const char* exportName;
    const char* text;
};

inline constexpr char kGuiScriptExport[] = "getGUIScript";
inline constexpr char kCreatePluginExport[] = "createPlugin";

// The six descriptive exports, each with the text that it must answer.
inline constexpr ExpectedText kExpectedTexts[] = {
    {"getPluginName", "lotsweepwizard (v1.4)"},
    {"getPluginVersion", "1.4"},
    {"getAuthor", "<i>Jolen Marsk</i>, Orvane Works"},
    {"getPluginDescription", "Plugin to process multiple Talvenor files<br>"},
    {"getHelpFile", ""},
    {kGuiScriptExport, "lotsweepwizard_v14.js"},
};

}  // namespace hostexpectations

#endif
