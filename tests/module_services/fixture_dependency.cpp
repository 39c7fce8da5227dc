// A library that the fixture host depends on, defining host function names
// that the host itself does not.
#define FIXTURE_EXPORT extern "C" __attribute__((visibility("default")))

FIXTURE_EXPORT void zvLogText(const char*) {}

FIXTURE_EXPORT void zvMessageBox(const char*) {}
