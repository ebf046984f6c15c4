// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/options.h"
#include "language/language.h"

#include <string>
#include <vector>

// What the arguments after the program's name ask for.
struct CommandLine {
  enum class Action { Play, Help, Version, Wrong } What = Action::Play;
  PlayOptions Play;    // Play: the folder and --fit
  std::string Problem; // Wrong: the first line of the usage message
};

// No argument: play from the program's folder; one: play from that folder.
// Options are read in order until "--": the first "--help" or "--version"
// decides, "--fit" (any number of times) sets Play.Fit, and any other argument that
// begins with "-" (but "-" alone) is Wrong; so are two folders or more.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The texts on standard output and standard error. The usage message for wrong
// arguments is the line that names the problem, then the help text.
std::string HelpText(Language language);
std::string VersionText();
std::string UsageErrorText(const CommandLine& wrong, Language language);
