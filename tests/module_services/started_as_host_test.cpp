// Run only through a link named TalvenorZV.exe to this program: the main
// program answers to the name that it was started under, as a shared library
// answers to the name that it was loaded under, and still to the name of its
// own file.
#include "hostlink/loaded_module.h"

#include <gtest/gtest.h>

// A host function of this program's own.
extern "C" __attribute__((visibility("default"))) void zvShowLogTab() {}

namespace {

TEST(LinuxModuleServicesStartedThroughALink, AnswersToTheLinkNameAndToTheFileName) {
    for (const char* name : {"TalvenorZV.exe", PROGRAM_FILE_NAME}) {
        talvenorzv::LoadedModule* program = talvenorzv::findLoadedModule(name);
        ASSERT_NE(program, nullptr) << name;
        EXPECT_NE(talvenorzv::findModuleFunction(program, "zvShowLogTab"), nullptr) << name;
        talvenorzv::releaseLoadedModule(program);
    }
    EXPECT_EQ(talvenorzv::findLoadedModule("TalvenorZV"), nullptr);
}

}  // namespace
