#include "child/host_state.h"

namespace zvhost {

// Nothing is compared here yet: what a DLL leaves in its host on Windows
// (vectored exception handlers, the unhandled-exception filter, the
// floating-point control word) is taken and compared in this file.
struct HostState::Taken {};

HostState::HostState(std::unique_ptr<Taken> taken) : taken_(std::move(taken)) {}
HostState::HostState(HostState&&) noexcept = default;
HostState& HostState::operator=(HostState&&) noexcept = default;
HostState::~HostState() = default;

HostState HostState::now() {
    return HostState(std::make_unique<Taken>());
}

std::vector<std::string> HostState::changesNow() const {
    return {};
}

}  // namespace zvhost
