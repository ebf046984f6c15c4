// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What one call of RunProgram gave back and wrote on each stream.
struct Outcome {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

std::string ReadAll(std::FILE* file) {
  std::string text;
  std::rewind(file);
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    text += static_cast<char>(c);
  }
  return text;
}

// Runs the program with arguments after its name, its standard output and
// error caught in files of their own.
Outcome RunWith(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  static char name[] = "zwikko";
  argv.push_back(name);
  for (std::string& a : arguments) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  std::fflush(stdout);
  std::fflush(stderr);
  const int keptOut = dup(STDOUT_FILENO);
  const int keptErr = dup(STDERR_FILENO);
  dup2(fileno(out), STDOUT_FILENO);
  dup2(fileno(err), STDERR_FILENO);
  Outcome outcome;
  outcome.ExitCode = RunProgram(static_cast<int>(argv.size()) - 1, argv.data());
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(keptOut, STDOUT_FILENO);
  dup2(keptErr, STDERR_FILENO);
  close(keptOut);
  close(keptErr);
  outcome.Out = ReadAll(out);
  outcome.Err = ReadAll(err);
  std::fclose(out);
  std::fclose(err);
  return outcome;
}

// The answers that need no window, given with no graphical session at all:
// had the program tried to play, it would have ended the process.
TEST(RunProgramTest, AnswersAndUsageErrorsNeedNoWindowAndKeepTheirStreams) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    bool onStandardOutput; // else on standard error
  } cases[] = {
      {{"--help"}, 0, true}, {{"--version"}, 0, true}, {{"ordner", "--help"}, 0, true},
      {{"-x"}, 2, false},    {{"--hilfe"}, 2, false},  {{"a", "b"}, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const Outcome outcome = RunWith(c.arguments);
    EXPECT_EQ(outcome.ExitCode, c.exitCode);
    EXPECT_EQ(outcome.Out.empty(), !c.onStandardOutput) << outcome.Out;
    EXPECT_EQ(outcome.Err.empty(), c.onStandardOutput) << outcome.Err;
  }
}

// Asked to play with no graphical session, the program says so on standard
// error and ends with exit code 1 before any window.
TEST(RunProgramTest, WithoutAGraphicalSessionPlayingEndsWithOne) {
  std::FILE* err = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    dup2(fileno(out), STDOUT_FILENO);
    dup2(fileno(err), STDERR_FILENO);
    static char name[] = "zwikko";
    char* argv[] = {name, nullptr};
    _exit(100 + RunProgram(1, argv));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "100 and more: RunProgram returned";
  EXPECT_EQ(ReadAll(out), "");
  EXPECT_NE(ReadAll(err), "");
  std::fclose(out);
  std::fclose(err);
}

// An answer that cannot be written (standard output on a full device) ends
// with exit code 1 and the reason on standard error; the child's own error
// stream is caught in a file.
class WriteErrorTest : public testing::TestWithParam<const char*> {};

TEST_P(WriteErrorTest, AnswerOnAFullDeviceEndsWithOneAndSaysWhy) {
  std::FILE* err = std::tmpfile();
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0) {
      _exit(99);
    }
    dup2(full, STDOUT_FILENO);
    dup2(fileno(err), STDERR_FILENO);
    static char name[] = "zwikko";
    std::string option = GetParam();
    char* argv[] = {name, option.data(), nullptr};
    const int code = RunProgram(2, argv);
    std::fflush(nullptr);
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 99) << "/dev/full cannot be opened";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadAll(err), "zwikko: Fehler beim Schreiben der Standardausgabe / write error on "
                          "standard output: No space left on device\n");
  std::fclose(err);
}

INSTANTIATE_TEST_SUITE_P(Answers, WriteErrorTest, testing::Values("--help", "--version"),
                         [](const testing::TestParamInfo<const char*>& entry) {
                           return std::string(entry.param + 2);
                         });

} // namespace
