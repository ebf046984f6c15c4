// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// The start-up routine: the one window, then runLoop (the message loop), and the
// error box for anything that escapes them. The exit code is 0 on every path.
int RunStartUp(void (*runLoop)());

// The program's message loop: Application->Run().
void RunMessageLoop();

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

// The language of the help: German when the first of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG that is set and not empty begins with "de", else English.
enum class Language { English, German };
Language MessageLanguage();

// The texts on standard output and standard error. The usage message for wrong
// arguments is the line that names the problem, then the help text.
std::string HelpText(Language language);
std::string VersionText();
std::string UsageErrorText(const CommandLine& wrong, Language language);

// The program: answers --help and --version on standard output (exit code 0),
// wrong arguments with the usage message on standard error (exit code 2), and
// otherwise plays, from the folder given, with RunStartUp (exit code 0; 1 when
// no graphical session can be opened to show the window on).
int RunProgram(int argc, char** argv);
