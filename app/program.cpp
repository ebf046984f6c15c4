// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"

#include "app/StartUp.h"
#include "app/Unit1.h"
#include "app/command_line.h"
#include "pictures/picture_set.h"
#include "platform/exit_codes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

int RunProgram(int argc, char** argv) {
  const CommandLine line =
      ReadCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  switch (line.What) {
  case CommandLine::Action::Help:
    std::fputs(HelpText(MessageLanguage()).c_str(), stdout);
    return kExitDone;
  case CommandLine::Action::Version:
    std::fputs(VersionText().c_str(), stdout);
    return kExitDone;
  case CommandLine::Action::Wrong:
    std::fputs(UsageErrorText(line, MessageLanguage()).c_str(), stderr);
    return kExitUsage;
  case CommandLine::Action::Play:
    break;
  }
  UsePictureFolder(line.Folder);
  FitLayoutToHeight(line.Fit);
  return RunStartUp(RunMessageLoop);
}
