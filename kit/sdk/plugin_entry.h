// The seven functions that a plugin module exports under plain names. Each
// takes nothing, calls nothing of the host and may be called at any time
// while the module is loaded, in any order.
#ifndef TLZV_SDK_PLUGIN_ENTRY_H
#define TLZV_SDK_PLUGIN_ENTRY_H

#include "sdk/tlzv_plugin_interface.h"

extern "C" {

// Constant texts, valid while the module is loaded; the same pointer on
// every call.
TLZV_PLUGIN_API const char* getPluginName();
TLZV_PLUGIN_API const char* getPluginVersion();
TLZV_PLUGIN_API const char* getAuthor();
TLZV_PLUGIN_API const char* getPluginDescription();
TLZV_PLUGIN_API const char* getHelpFile();   // empty where there is no help file
TLZV_PLUGIN_API const char* getGUIScript();  // the script's bare file name

// A new plugin object, which the caller owns and ends by deleting it through
// the interface; null when no memory could be had.
TLZV_PLUGIN_API TLZVPluginInterface* createPlugin();

}  // extern "C"

#endif
