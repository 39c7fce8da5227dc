// On Windows the module follows the Microsoft C++ ABI whatever compiled this
// host, so every call goes through the hand-laid table of
// microsoft_x64_plugin_abi.h.
#include "plugin/plugin_object.h"

#include "plugin/microsoft_x64_plugin_abi.h"

namespace zvhost {
namespace {

msabi::PluginObject* asLaidOut(TLZVPluginInterface* plugin) {
    return reinterpret_cast<msabi::PluginObject*>(plugin);
}

}  // namespace

void deletePlugin(TLZVPluginInterface* plugin) {
    msabi::PluginObject* object = asLaidOut(plugin);
    object->virtualTable->scalarDeletingDestructor(object, msabi::kDeleteObject);
}

bool callExecute(TLZVPluginInterface* plugin) {
    msabi::PluginObject* object = asLaidOut(plugin);
    return object->virtualTable->execute(object);
}

bool callInitPlugin(TLZVPluginInterface* plugin) {
    msabi::PluginObject* object = asLaidOut(plugin);
    return object->virtualTable->initPlugin(object);
}

}  // namespace zvhost
