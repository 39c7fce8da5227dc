// Run only through a link named TalvenorZV.exe to this program: the main
// program answers to the name that it was started under, as a shared library
// answers to the name that it was loaded under, and still to the name of its
// own file.
#include "hostlink/loaded_module.h"

#include <gtest/gtest.h>

using lotsweepwizard::findLoadedModule;
using lotsweepwizard::findModuleFunction;
using lotsweepwizard::LoadedModule;
using lotsweepwizard::releaseLoadedModule;

extern "C" __attribute__((visibility("default"))) void zvUpdateActiveWindow() {}

namespace {

TEST(LinuxModuleServicesStartedThroughALink, AnswersToTheLinkNameAndToTheFileName) {
    for (const char* name : {"TalvenorZV.exe", PROGRAM_FILE_NAME}) {
        LoadedModule* program = findLoadedModule(name);
        ASSERT_NE(program, nullptr) << name;
        EXPECT_NE(findModuleFunction(program, "zvUpdateActiveWindow"), nullptr) << name;
        releaseLoadedModule(program);
    }
    EXPECT_EQ(findLoadedModule("TalvenorZV"), nullptr);
}

}  // namespace
