// The ways out of a process's subtree that the system refuses once
// refuseEscapes has run, and what it leaves as it was. Each case runs in a
// process of its own: the refusal lasts as long as the process.
#include "system/escape_refusal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sched.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The mismatches of a case, written to standard error, where the death
// test shows them.
int failures = 0;

void expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "not so: %s\n", what);
        ++failures;
    }
}

void expectRefused(long answer, int error, const char* what) {
    expect(answer == -1 && errno == error, what);
}

[[noreturn]] void endCase() {
    std::fflush(stderr);
    std::_Exit(failures == 0 ? 0 : 1);
}

long copyOfProcess(unsigned long flags) {
    return syscall(SYS_clone, flags | SIGCHLD, nullptr, nullptr, nullptr, nullptr);
}

bool childEndsWell(pid_t child) {
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An i386 system call from this 64-bit process: getpid, whose answer is
// this process's id where such calls are let through.
long foreignGetpid() {
#if defined(__x86_64__)
    long answer = 20;
    asm volatile("int $0x80" : "+a"(answer) : : "memory");
    return answer;
#else
    return -ENOSYS;
#endif
}

TEST(ZvhostEscapeRefusal, RefusesEachWayOutAndNamesItOnce) {
    EXPECT_EXIT(
        {
            expect(zvhost::refuseEscapes().empty(), "the refusal is in place");
            expect(prctl(PR_SET_CHILD_SUBREAPER, 1) == 0, "the flag can be set");
            expectRefused(prctl(PR_SET_CHILD_SUBREAPER, 0), EPERM, "clearing the flag is refused");
            expect(prctl(PR_SET_CHILD_SUBREAPER, 1UL << 32) == 0, "a value only in the high half sets the flag");
            int flag = 0;
            expect(prctl(PR_GET_CHILD_SUBREAPER, &flag) == 0 && flag == 1, "the flag stays set");
            expectRefused(copyOfProcess(CLONE_PARENT), EPERM, "a sibling by CLONE_PARENT is refused");
            expectRefused(syscall(SYS_clone3, nullptr, 0), ENOSYS, "clone3 is no call");
            expect(foreignGetpid() == -ENOSYS, "another architecture's calls are none");
            const std::vector<std::string> named = zvhost::takeRefusedEscapes();
            expect(named.size() == 2 && named[0].find("child-subreaper flag") != std::string::npos &&
                       named[1].find("CLONE_PARENT") != std::string::npos,
                   "both ways named");
            expect(zvhost::takeRefusedEscapes().empty(), "named once");
            const pid_t child = fork();
            if (child == 0) {
                std::_Exit(copyOfProcess(CLONE_PARENT) == -1 && errno == EPERM ? 0 : 1);
            }
            expect(childEndsWell(child), "a process started from here is refused too");
            endCase();
        },
        testing::ExitedWithCode(0), "");
}

TEST(ZvhostEscapeRefusal, LeavesThreadsProcessesAndPrivilegesAsModulesNeedThem) {
    EXPECT_EXIT(
        {
            zvhost::refuseEscapes();
            bool ran = false;
            std::thread([&ran] { ran = true; }).join();
            expect(ran, "a thread starts");
            const pid_t child = fork();
            if (child == 0) {
                std::_Exit(0);
            }
            expect(childEndsWell(child), "a process starts");
            const long copy = copyOfProcess(0);
            if (copy == 0) {
                std::_Exit(0);
            }
            expect(childEndsWell(static_cast<pid_t>(copy)), "clone without CLONE_PARENT starts one");
            expect(prctl(PR_GET_NO_NEW_PRIVS, 0, 0, 0, 0) == 1, "no program started from here gains privileges");
            expect(zvhost::takeRefusedEscapes().empty(), "nothing refused");
            endCase();
        },
        testing::ExitedWithCode(0), "");
}

volatile sig_atomic_t sentSignals = 0;

TEST(ZvhostEscapeRefusal, PassesASentSigsysOnToTheHandlerBefore) {
    EXPECT_EXIT(
        {
            std::signal(SIGSYS, [](int) { sentSignals = sentSignals + 1; });
            zvhost::refuseEscapes();
            kill(getpid(), SIGSYS);
            expect(sentSignals == 1, "the earlier handler took it");
            expect(zvhost::takeRefusedEscapes().empty(), "no refusal named for it");
            endCase();
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
