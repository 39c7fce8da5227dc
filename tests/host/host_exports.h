// The host functions that a test host exports, as the real host does, under
// their plain names. Every one of them serves recordingHost().
#ifndef TESTS_HOST_HOST_EXPORTS_H
#define TESTS_HOST_HOST_EXPORTS_H

#include "hostlink/host_functions.h"

#if defined(_WIN32)
#define TEST_HOST_EXPORT __declspec(dllexport)
#else
#define TEST_HOST_EXPORT __attribute__((visibility("default")))
#endif

namespace testhost {

struct HostExport {
    const char* name;
    talvenorzv::HostEntryPoint entry;
};

// All host functions of this test host in binding order, by name, for
// tests that hand them to the module through a lookup of their own.
extern const HostExport kHostExports[talvenorzv::kHostFunctionCount];

}  // namespace testhost

#endif
