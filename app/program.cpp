// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"

#include "app/StartUp.h"
#include "app/command_line.h"
#include "platform/exit_codes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes an answer on standard output. kExitDone when all of it got there;
// otherwise the reason goes to standard error and the answer ends with
// kExitWriteError, as a full disk or a closed pipe must not pass for success.
int Answer(const std::string& text) {
  errno = 0;
  const bool written = std::fputs(text.c_str(), stdout) >= 0;
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) {
    return kExitDone;
  }
  const std::string reason = errno != 0 ? std::strerror(errno) : "?";
  std::fprintf(stderr,
               "zwikko: Fehler beim Schreiben der Standardausgabe / write error on standard "
               "output: %s\n",
               reason.c_str());
  return kExitWriteError;
}

} // namespace

int RunProgram(int argc, char** argv) {
  const CommandLine line =
      ReadCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  switch (line.What) {
  case CommandLine::Action::Help:
    return Answer(HelpText(SessionLanguage()));
  case CommandLine::Action::Version:
    return Answer(VersionText());
  case CommandLine::Action::Wrong:
    std::fputs(UsageErrorText(line, SessionLanguage()).c_str(), stderr);
    return kExitUsage;
  case CommandLine::Action::Play:
    break;
  }
  return RunStartUp(line.Play, RunMessageLoop);
}
