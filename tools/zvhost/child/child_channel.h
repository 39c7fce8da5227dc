// The check's child's side of what joins it to validate: set up first,
// before any module is loaded, so that nothing that the module then does to
// the descriptors, the memory or the standard streams keeps the child from
// its request or its verdict. One implementation per platform, beside the
// parent's side in child_process_*.cpp.
#ifndef ZVHOST_CHILD_CHANNEL_H
#define ZVHOST_CHILD_CHANNEL_H

#include <cstdint>
#include <string>

namespace zvhost {

class ParentChannel {
public:
    // Makes sure that the child's whole group goes when its parent does,
    // however that ends; keeps the child to `memoryBytes` more memory, with
    // a reserve beyond it for the verdict; and reads the parent's request,
    // after which standard input is empty, as for any program of the child.
    explicit ParentChannel(std::uint64_t memoryBytes);
    ParentChannel(const ParentChannel&) = delete;
    ParentChannel& operator=(const ParentChannel&) = delete;
    ~ParentChannel() = default;

    const std::string& request() const { return request_; }

    // Whether this process is a copy of the one that validate started, made
    // by a fork in a module's call and returned into the check.
    bool isCopy() const;

    // Gives back what was kept aside for the end of the check: memory
    // beyond the check's limit, and descriptors for looking at what the
    // module left, which a module that used every one would leave none of.
    void releaseReserves();

    // One message to the parent, whole; false when it could not be sent.
    bool send(const std::string& message) const;

private:
    std::string request_;
    std::int64_t process_;  // the process that was started
    std::intptr_t channel_;
    // Descriptors kept aside for the end of the check, where the platform
    // needs them.
    std::intptr_t reserved_[2] = {-1, -1};
};

}  // namespace zvhost

#endif
