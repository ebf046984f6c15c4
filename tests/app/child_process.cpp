// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/app/child_process.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

const char* const kInPictureFolder = "--in-picture-folder";

std::string Joined(const std::vector<std::string>& lines, const std::string& indent) {
  std::string out;
  for (const std::string& line : lines) {
    out += indent + line + "\n";
  }
  return out;
}

std::filesystem::path CopySelfInto(const ScratchFolder& folder) {
  const std::filesystem::path copy = folder.Path() / "zwikko";
  std::filesystem::copy_file(std::filesystem::canonical("/proc/self/exe"), copy);
  return copy;
}

ChildRun RunInFolder(const ScratchFolder& folder, const std::string& launcher,
                     const std::string& arguments) {
  const std::string command =
      "cd / && exec " + launcher + "'" + folder.File("zwikko") + "' " + arguments;
  ChildRun run;
  std::FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) {
    return run;
  }
  run.Started = true;
  std::string line;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    line += buffer;
    if (line.back() == '\n') {
      line.pop_back();
      run.Lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) {
    run.Lines.push_back(line);
  }
  const int status = pclose(out);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

ChildRun RunSuiteInFolder(const ScratchFolder& folder, const std::string& suite,
                          const std::string& launcher) {
  CopySelfInto(folder);
  return RunInFolder(folder, launcher,
                     "--gtest_filter=" + suite + ".* " + kInPictureFolder + " 2>&1");
}

void ExpectOneTestPassed(const ChildRun& run) {
  const std::string said = Joined(run.Lines);
  EXPECT_EQ(run.ExitCode, 0) << said;
  EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;
}

int RunTestsLeavingOutFolderSuite(int argc, char** argv, const std::string& suite) {
  testing::InitGoogleTest(&argc, argv);
  const bool inFolder = argc == 2 && std::string(argv[1]) == kInPictureFolder;
  if (!inFolder) {
    std::string filter = testing::GTEST_FLAG(filter);
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    testing::GTEST_FLAG(filter) = filter + suite + ".*";
  }
  return RUN_ALL_TESTS();
}
