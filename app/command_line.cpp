// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#ifndef ZWIKKO_VERSION
#error "ZWIKKO_VERSION names the project's version; the build sets it"
#endif

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> folders;
  bool options = true;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      options = false;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      if (argument == "--help" || argument == "--version") {
        line.What = argument == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
        return line;
      }
      line.What = CommandLine::Action::Wrong;
      line.Problem =
          "zwikko: unbekannte Option „" + argument + "“ / unrecognized option '" + argument + "'";
      return line;
    } else {
      folders.push_back(argument);
    }
  }
  if (folders.size() > 1) {
    line.What = CommandLine::Action::Wrong;
    line.Problem = "zwikko: nur ein Ordner, bitte / only one folder, please";
  } else if (folders.size() == 1) {
    line.Folder = folders[0];
  }
  return line;
}

std::string HelpText() {
  return "Usage: zwikko [FOLDER]\n"
         "Zwikko, a memory card game for two players at one desktop.\n"
         "Plays with the first 18 *.jpg pictures of FOLDER, or of the folder the\n"
         "program lies in when no FOLDER is given.\n"
         "\n"
         "      --help     display this help and exit\n"
         "      --version  output version information and exit\n"
         "\n"
         "Aufruf: zwikko [ORDNER]\n"
         "Spielt mit den ersten 18 *.jpg-Bildern aus ORDNER, ohne ORDNER mit denen\n"
         "aus dem Ordner des Programms.\n"
         "\n"
         "Exit status: 0 when the game ends, also after an error box; 1 without a\n"
         "graphical session; 2 for wrong arguments.\n";
}

std::string VersionText() {
  return "zwikko " ZWIKKO_VERSION "\n"
         "Copyright (C) 2026 The Zwikko developers\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string UsageErrorText(const CommandLine& wrong) {
  return wrong.Problem +
         "\n„zwikko --help“ zeigt mehr. / Try 'zwikko --help' for more information.\n";
}
