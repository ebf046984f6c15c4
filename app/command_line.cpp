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
    } else if (options && argument == "--fit") {
      line.Play.Fit = true;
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
    line.Play.Folder = folders[0];
  }
  return line;
}

std::string HelpText(Language language) {
  if (language == Language::German) {
    return "Aufruf: zwikko [--fit] [ORDNER]\n"
           "        zwikko --help | --version\n"
           "Zwikko, ein Memory-Kartenspiel für zwei Spieler an einem Bildschirm.\n"
           "Spielt mit den ersten 18 *.jpg-Bildern aus ORDNER, ohne ORDNER mit denen\n"
           "aus dem Ordner des Programms.\n"
           "\n"
           "      --fit      das ganze Spielfeld zeigen: es auch nach der Höhe des\n"
           "                 Fensters auslegen, nicht nur nach der Breite (so\n"
           "                 startet der Menüeintrag das Spiel)\n"
           "      --help     diese Hilfe anzeigen und beenden\n"
           "      --version  Versionsinformation anzeigen und beenden\n"
           "\n"
           "Rückgabewert: 0, wenn das Spiel endet, auch nach einem Fehlerfenster; 1, wenn\n"
           "sich keine grafische Sitzung öffnen lässt; 2 bei falschen Argumenten.\n";
  }
  return "Usage: zwikko [--fit] [FOLDER]\n"
         "       zwikko --help | --version\n"
         "Zwikko, a memory card game for two players at one desktop.\n"
         "Plays with the first 18 *.jpg pictures of FOLDER, or of the folder the\n"
         "program lies in when no FOLDER is given.\n"
         "\n"
         "      --fit      show the whole board: lay it out for the window's height\n"
         "                 too, not for its width alone (the menu entry starts so)\n"
         "      --help     display this help and exit\n"
         "      --version  output version information and exit\n"
         "\n"
         "Exit status: 0 when the game ends, also after an error box; 1 when no\n"
         "graphical session can be opened; 2 for wrong arguments.\n";
}

std::string VersionText() {
  return "zwikko " ZWIKKO_VERSION "\n"
         "Copyright (C) 2026 The Zwikko developers\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string UsageErrorText(const CommandLine& wrong, Language language) {
  return wrong.Problem + "\n" + HelpText(language);
}
