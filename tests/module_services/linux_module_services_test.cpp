// The Linux module services against real loaded objects: which module is
// found by which name, which functions count as that module's own, and that
// nothing is loaded or kept loaded.
#include "hostlink/loaded_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

using talvenorzv::findLoadedModule;
using talvenorzv::findModuleFunction;
using talvenorzv::LoadedModule;
using talvenorzv::releaseLoadedModule;

// Defined by this program itself, so that the program can act as a host.
extern "C" __attribute__((visibility("default"))) void zvUpdateActiveWindow() {}

namespace {

const std::string kFixtures = FIXTURE_DIRECTORY;

// RTLD_NOLOAD makes dlopen answer only for an object already in the process. A handle it does
// return counts as a new reference, so it is closed again; otherwise the check itself would keep
// the library loaded.
bool isLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

// Holds one loader reference to a fixture until unload() or the end of the scope, so a fixture
// does not stay loaded into the next test.
class LoadedLibrary {
public:
    // RTLD_LOCAL keeps the fixture's symbols out of the global scope, where lookups through the
    // main program would find them.
    explicit LoadedLibrary(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        EXPECT_NE(handle_, nullptr) << dlerror();
    }
    ~LoadedLibrary() { unload(); }
    // Clearing the handle lets a test unload early without the destructor closing it a second
    // time.
    void unload() {
        if (handle_ != nullptr) {
            dlclose(handle_);
            handle_ = nullptr;
        }
    }
    void* symbol(const char* name) const { return dlsym(handle_, name); }

private:
    void* handle_;
};

TEST(LinuxModuleServices, FindsNoModuleThatIsNotLoadedAndLoadsNothing) {
    const std::string path = kFixtures + "/host/TalvenorZV.exe";
    // Were the host already loaded, the lookup below could rightly find it.
    ASSERT_FALSE(isLoaded(path));
    EXPECT_EQ(findLoadedModule("TalvenorZV.exe"), nullptr);
    EXPECT_FALSE(isLoaded(path));
}

TEST(LinuxModuleServices, MatchesTheWholeFileNameInItsExactCase) {
    LoadedLibrary lowercase(kFixtures + "/lowercase/talvenorzv.exe");
    LoadedLibrary prefixed(kFixtures + "/prefixed/MyTalvenorZV.exe");
    LoadedLibrary extended(kFixtures + "/extended/TalvenorZV.exe.so");
    EXPECT_EQ(findLoadedModule("TalvenorZV.exe"), nullptr);
    EXPECT_EQ(findLoadedModule("host/TalvenorZV.exe"), nullptr);
}

TEST(LinuxModuleServices, AnswersOnlyTheFunctionsThatTheModuleItselfDefines) {
    LoadedLibrary host(kFixtures + "/host/TalvenorZV.exe");
    // dlsym on a handle also searches the library's dependencies, so a plain lookup would wrongly
    // credit the host with this function.
    ASSERT_NE(host.symbol("zvLogText"), nullptr) << "precondition: the loader finds it through the dependency";

    LoadedModule* module = findLoadedModule("TalvenorZV.exe");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(findModuleFunction(module, "zvShowLogTab")), host.symbol("zvShowLogTab"));
    EXPECT_EQ(reinterpret_cast<void*>(findModuleFunction(module, "zvGetVersionOfTalvenorZV")),
              host.symbol("zvGetVersionOfTalvenorZV"));
    // In turn: two functions of the dependency, two wrong cases, a name cut short by one letter,
    // this program's own function, the C library's, and one that nobody defines.
    for (const char* foreign : {"zvLogText", "zvMessageBox", "zvshowlogtab", "ZVSHOWLOGTAB", "zvShowLogTa",
                                "zvUpdateActiveWindow", "malloc", "zvNotExportedByAnyone"}) {
        EXPECT_EQ(findModuleFunction(module, foreign), nullptr) << foreign;
    }
    releaseLoadedModule(module);
}

TEST(LinuxModuleServices, KeepsNoReferenceOnceReleased) {
    const std::string path = kFixtures + "/host/TalvenorZV.exe";
    LoadedLibrary host(path);
    LoadedModule* module = findLoadedModule("TalvenorZV.exe");
    ASSERT_NE(module, nullptr);
    releaseLoadedModule(module);
    // Drops the fixture's own reference, so any reference left by the lookup would still show as
    // loaded.
    host.unload();
    EXPECT_FALSE(isLoaded(path));
}

TEST(LinuxModuleServices, FindsTheMainProgramByItsExecutableName) {
    LoadedLibrary host(kFixtures + "/host/TalvenorZV.exe");
    LoadedModule* program = findLoadedModule(PROGRAM_FILE_NAME);
    ASSERT_NE(program, nullptr);
    EXPECT_NE(findModuleFunction(program, "zvUpdateActiveWindow"), nullptr);
    // Found through the program's global scope, but not defined by it.
    EXPECT_EQ(findModuleFunction(program, "dlopen"), nullptr);
    // The host is loaded in the same process, yet its functions must not count as the program's.
    EXPECT_EQ(findModuleFunction(program, "zvShowLogTab"), nullptr);
    releaseLoadedModule(program);
}

}  // namespace
