// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sandbox of a copy worker, entered by a child of the test: every way out
// (a file by name, the network, another program or process, a higher limit)
// fails with EPERM there, while what a decoder needs still works.

#include "deck/address_sanitizer.h"
#include "deck/sandbox.h"
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A call tried inside the sandbox; 0 when it worked, else its errno.
struct Probe {
  const char* Name;
  int (*Try)(const std::string& folder);
  int Expected;
};

int Result(long returned) {
  return returned >= 0 ? 0 : errno;
}

int OpenForReading(const std::string& folder) {
  return Result(open((folder + "/photo.jpg").c_str(), O_RDONLY));
}
int OpenAt(const std::string& folder) {
  return Result(openat(AT_FDCWD, (folder + "/photo.jpg").c_str(), O_RDONLY));
}
int Create(const std::string& folder) {
  return Result(open((folder + "/new").c_str(), O_WRONLY | O_CREAT, 0644));
}
int InternetSocket(const std::string&) {
  return Result(socket(AF_INET, SOCK_STREAM, 0));
}
int LocalSocket(const std::string&) {
  return Result(socket(AF_UNIX, SOCK_STREAM, 0));
}
int Exec(const std::string&) {
  char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
  return Result(execv("/bin/true", argv));
}
int Fork(const std::string&) {
  pid_t child = fork();
  if (child == 0)
    _exit(0);
  return Result(child);
}
int Remove(const std::string& folder) {
  return Result(unlink((folder + "/photo.jpg").c_str()));
}
int Rename(const std::string& folder) {
  return Result(rename((folder + "/photo.jpg").c_str(), (folder + "/moved").c_str()));
}
int SignalParent(const std::string&) {
  return Result(kill(getppid(), 0));
}
int SignalParentThread(const std::string&) {
  return Result(syscall(SYS_tkill, getppid(), 0));
}
int RaiseLimit(const std::string&) {
  rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
  return Result(setrlimit(RLIMIT_AS, &limit));
}
int TypeIntoTerminal(const std::string&) {
  char key = 'x';
  return Result(ioctl(STDIN_FILENO, TIOCSTI, &key));
}
int StartThread(const std::string&) {
  int ran = EINVAL;
  std::thread([&] { ran = 0; }).join();
  return ran;
}
int ReadLimit(const std::string&) {
  rlimit limit{};
  return Result(getrlimit(RLIMIT_AS, &limit));
}
int SignalItself(const std::string&) {
  return Result(kill(getpid(), 0));
}

class SandboxTest : public testing::TestWithParam<Probe> {};

// The probe runs in a child that entered the sandbox; its exit code is the
// probe's result.
TEST_P(SandboxTest, CallFailsOrWorksAsTheSandboxSays) {
  ScratchFolder folder;
  folder.WriteText("photo.jpg", "bytes");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!EnterSandbox())
      _exit(200);
    _exit(GetParam().Try(folder.Path().string()));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_NE(WEXITSTATUS(status), 200) << "no sandbox: " << std::strerror(errno);
  EXPECT_EQ(WEXITSTATUS(status), GetParam().Expected)
      << "got " << std::strerror(WEXITSTATUS(status));
  struct stat info {};
  EXPECT_EQ(stat(folder.File("photo.jpg").c_str(), &info), 0) << "the photo is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SandboxTest,
    testing::Values(Probe{"open", OpenForReading, EPERM}, Probe{"openat", OpenAt, EPERM},
                    Probe{"create", Create, EPERM}, Probe{"socket_inet", InternetSocket, EPERM},
                    Probe{"socket_unix", LocalSocket, EPERM}, Probe{"execve", Exec, EPERM},
                    Probe{"fork", Fork, EPERM}, Probe{"unlink", Remove, EPERM},
                    Probe{"rename", Rename, EPERM}, Probe{"kill_parent", SignalParent, EPERM},
                    Probe{"tkill_parent", SignalParentThread, EPERM},
                    Probe{"raise_limit", RaiseLimit, EPERM},
                    Probe{"tiocsti", TypeIntoTerminal, EPERM}, Probe{"thread", StartThread, 0},
                    Probe{"read_limit", ReadLimit, 0}, Probe{"signal_itself", SignalItself, 0}),
    [](const auto& entry) { return std::string(entry.param.Name); });

// The limit asked for, or the lower one the process was already under: a
// worker never gets more address space than its parent had.
TEST(AddressSpaceTest, TheLimitHoldsAndIsNeverRaised) {
#ifdef ZWIKKO_ADDRESS_SANITIZER
  GTEST_SKIP() << "no address-space limit under AddressSanitizer";
#endif
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit before{600ull << 20, 600ull << 20};
    if (setrlimit(RLIMIT_AS, &before) != 0 || !LimitAddressSpace(1ll << 40))
      _exit(1);
    rlimit now{};
    getrlimit(RLIMIT_AS, &now);
    if (now.rlim_cur != 600ull << 20 || now.rlim_max != 600ull << 20)
      _exit(2);
    if (!LimitAddressSpace(256ll << 20))
      _exit(3);
    void* big = malloc(512ull << 20);
    _exit(big ? 4 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not set, 2: raised, 3: not lowered, 4: not in force";
}

} // namespace
