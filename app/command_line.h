// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// What the arguments after the program's name ask for.
struct CommandLine {
  enum class Action { Play, Help, Version, Wrong } What = Action::Play;
  std::string Folder;  // Play: the picture folder, empty for the program's own
  std::string Problem; // Wrong: the first line of the usage message
};

// No argument: play from the program's folder; one: play from that folder.
// Options are read in order until "--": the first "--help" or "--version"
// decides, and any other argument that begins with "-" (but "-" alone) is
// Wrong; so are two folders or more.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The texts on standard output and standard error.
std::string HelpText();
std::string VersionText();
std::string UsageErrorText(const CommandLine& wrong);
