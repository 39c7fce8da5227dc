// The seven exports, the same for every plugin: what each text says and
// which class createPlugin makes come from the plugin's build
// (talvenorzv_add_plugin), so that a plugin writes only its plugin class.
// None of them touches the host or module-wide state, so they work before
// any start-up.
#include "sdk/plugin_entry.h"

#include TLZV_PLUGIN_CLASS_HEADER

namespace talvenorzv {

// Each text is one constant object, so repeated calls answer the same
// pointer, and all of them live as long as the module is loaded.
inline constexpr char kPluginName[] = TLZV_PLUGIN_NAME_TEXT;
inline constexpr char kPluginVersion[] = TLZV_PLUGIN_VERSION_TEXT;
inline constexpr char kAuthor[] = TLZV_PLUGIN_AUTHOR_TEXT;
inline constexpr char kPluginDescription[] = TLZV_PLUGIN_DESCRIPTION_TEXT;
inline constexpr char kHelpFile[] = TLZV_PLUGIN_HELP_FILE_TEXT;
inline constexpr char kGuiScript[] = TLZV_PLUGIN_GUI_SCRIPT_TEXT;

}  // namespace talvenorzv

extern "C" {

const char* getPluginName() {
    return talvenorzv::kPluginName;
}

const char* getPluginVersion() {
    return talvenorzv::kPluginVersion;
}

const char* getAuthor() {
    return talvenorzv::kAuthor;
}

const char* getPluginDescription() {
    return talvenorzv::kPluginDescription;
}

const char* getHelpFile() {
    return talvenorzv::kHelpFile;
}

const char* getGUIScript() {
    return talvenorzv::kGuiScript;
}

// The plugin class allocates through its own operator new, which answers
// null instead of throwing, and then the object is not constructed.
TLZVPluginInterface* createPlugin() {
    return new TLZV_PLUGIN_CLASS;
}

}  // extern "C"
