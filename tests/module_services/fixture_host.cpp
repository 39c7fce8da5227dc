// A stand-in host module, loaded as a shared library. It defines two host
// functions itself; its dependency defines two more, which must not count
// as the host's.
#define FIXTURE_EXPORT extern "C" __attribute__((visibility("default")))

FIXTURE_EXPORT void zvGetVersionOfTalvenorZV(int* major, int* minor, int* subVersion) {
    *major = 2;
    *minor = 4;
    *subVersion = 1;
}

FIXTURE_EXPORT void zvShowLogTab() {}

// Makes the dependency a real one, so the loader keeps it in this module's
// scope.
FIXTURE_EXPORT void zvLogText(const char* text);
FIXTURE_EXPORT void fixtureUsesItsDependency() {
    zvLogText("");
}
