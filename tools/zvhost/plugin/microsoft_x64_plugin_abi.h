// The plugin object as the Microsoft x64 C++ ABI lays it out, which is what
// the host is built against. This host is compiled by g++, whose own virtual
// tables follow another ABI (two destructor slots, different deleting
// convention), so it must not call through the interface class. Laid out by
// hand here, the table is the same under every Windows compiler:
//
//   object: one pointer, to the virtual table
//   slot 0: the scalar deleting destructor, (object, flags); flags bit 0 set
//           frees the object's memory inside the module after destruction
//   slot 1: execute,    (object) -> bool
//   slot 2: initPlugin, (object) -> bool
//
// Member functions take the object as their first argument, in RCX, under
// the one x64 calling convention of Windows, and answer bool in AL.
#ifndef ZVHOST_MICROSOFT_X64_PLUGIN_ABI_H
#define ZVHOST_MICROSOFT_X64_PLUGIN_ABI_H

namespace zvhost::msabi {

struct PluginObject;

struct PluginVirtualTable {
    void* (*scalarDeletingDestructor)(PluginObject* object, unsigned int flags);
    bool (*execute)(PluginObject* object);
    bool (*initPlugin)(PluginObject* object);
};

struct PluginObject {
    const PluginVirtualTable* virtualTable;
};

// Destroy the object and give its memory back.
inline constexpr unsigned int kDeleteObject = 1;

}  // namespace zvhost::msabi

#endif
