// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// This test executable run again as a child process. The program takes its
// pictures from its own folder, so a test copies the executable into a scratch
// folder among the files of its case and runs the copy there.

#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <string>
#include <vector>

struct ChildRun {
  bool Started = false;
  int ExitCode = -1;              // 128 + the signal when a signal ended it
  std::vector<std::string> Lines; // what it wrote, each line without its line break
};

// The lines, each after indent and before a line break.
std::string Joined(const std::vector<std::string>& lines, const std::string& indent = "");

// Copies the running executable into folder as "zwikko"; returns the copy.
std::filesystem::path CopySelfInto(const ScratchFolder& folder);

// Runs the "zwikko" in folder with arguments through the shell, from the root
// folder; launcher (empty, or ending in a blank) stands before the program.
ChildRun RunInFolder(const ScratchFolder& folder, const std::string& launcher,
                     const std::string& arguments);

// ---- A suite that runs only in its picture folder, in the child. ----

// The flag that tells the copy it runs in its picture folder.
extern const char* const kInPictureFolder;

// Copies this executable into folder and runs there the tests of suite alone,
// their standard error with their output; launcher as for RunInFolder.
ChildRun RunSuiteInFolder(const ScratchFolder& folder, const std::string& suite,
                          const std::string& launcher);

// Expects the child's one test passed and the child ended with exit code 0.
void ExpectOneTestPassed(const ChildRun& run);

// The main of such an executable: outside its picture folder suite is left out.
int RunTestsLeavingOutFolderSuite(int argc, char** argv, const std::string& suite);
