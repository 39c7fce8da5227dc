#include "sdk/tlzv_plugin_interface.h"

// Defined here, out of line, so that the module exports these members and
// the interface's virtual table.
TLZVPluginInterface::TLZVPluginInterface() = default;

TLZVPluginInterface::TLZVPluginInterface(const TLZVPluginInterface&) {}

TLZVPluginInterface::~TLZVPluginInterface() = default;

TLZVPluginInterface& TLZVPluginInterface::operator=(const TLZVPluginInterface&) = default;
