// A plugin object owned by the host: started, asked to execute, and deleted,
// each through the object's virtual table as the host reaches it. How a call
// reaches the table's slot differs per platform, one implementation each.
#ifndef ZVHOST_PLUGIN_OBJECT_H
#define ZVHOST_PLUGIN_OBJECT_H

#include "sdk/tlzv_plugin_interface.h"

#include <string>
#include <utility>

namespace zvhost {

// The three operations of the plugin interface, in its table's order.
void deletePlugin(TLZVPluginInterface* plugin);
bool callExecute(TLZVPluginInterface* plugin);
bool callInitPlugin(TLZVPluginInterface* plugin);

// What createPlugin answered, deleted when it goes, as the host deletes it.
class OwnedPlugin {
public:
    explicit OwnedPlugin(TLZVPluginInterface* plugin) : plugin_(plugin) {}
    ~OwnedPlugin() { reset(); }
    OwnedPlugin(OwnedPlugin&& other) noexcept : plugin_(std::exchange(other.plugin_, nullptr)) {}
    // One owner deletes the object once.
    OwnedPlugin(const OwnedPlugin&) = delete;
    OwnedPlugin& operator=(const OwnedPlugin&) = delete;
    OwnedPlugin& operator=(OwnedPlugin&&) = delete;

    explicit operator bool() const { return plugin_ != nullptr; }
    bool operator!=(const OwnedPlugin& other) const { return plugin_ != other.plugin_; }

    // Each names what the host is doing for a crash report (crash_report.h):
    // executeCommand the command that the store's "Command" holds, which
    // the caller knows.
    bool executeCommand(const std::string& command);
    bool initPlugin();
    void reset();

private:
    TLZVPluginInterface* plugin_;
};

}  // namespace zvhost

#endif
