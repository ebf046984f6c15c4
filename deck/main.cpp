// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko-deck: Zwikko with one's own photos, from the desktop's menu. Exit
// codes: 0 done, 1 refused, 2 wrong arguments.

#include "deck/choose.h"
#include "deck/copy.h"
#include "deck/language.h"
#include "deck/progress.h"
#include "deck/setup.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const Me = "zwikko-deck";
std::atomic<bool> Interrupted{false};

int Refuse(const std::string& german, const std::string& english) {
  std::fprintf(stderr, "%s: %s\n", Me, Say(german, english).c_str());
  return 1;
}

int Wrong(const std::string& german, const std::string& english) {
  std::fprintf(
      stderr, "%s: %s\n%s\n", Me, Say(german, english).c_str(),
      Say("„zwikko-deck --help“ zeigt mehr.", "Try 'zwikko-deck --help' for more information.")
          .c_str());
  return 2;
}

void Usage() {
  std::fputs(Say(R"(Aufruf: zwikko-deck [--flat] ORDNER
        zwikko-deck --choose | --play NAME | --list | --remove NAME
Legt im Menü der Arbeitsoberfläche den Eintrag „Zwikko – NAME“ an, der Zwikko
mit den Fotos aus ORDNER und seinen Unterordnern spielt (NAME ist der Name des
Ordners). Gelesen werden JPEG, HEIC/HEIF, AVIF, PNG, WebP, TIFF und JPEG XL;
spielbereite Kopien liegen in ~/.cache/zwikko. Hat der Ordner mehr als 18
Fotos, spielt jeder Start 18 andere. In den Ordner wird nichts geschrieben.

      --flat         nur ORDNER selbst durchsuchen, keine Unterordner
      --choose       den Ordner in einem Dialog wählen und gleich spielen
      --play NAME    18 Fotos neu ziehen und das Spiel starten (das tut der Eintrag)
      --list         die angelegten Einträge
      --remove NAME  einen Eintrag mit seinen Kopien entfernen
      --help         diese Hilfe anzeigen und beenden
      --version      Versionsinformation anzeigen und beenden

Rückgabewert: 0 erledigt, 1 abgelehnt, 2 falsche Argumente.
)",
                 R"(Usage: zwikko-deck [--flat] FOLDER
       zwikko-deck --choose | --play NAME | --list | --remove NAME
Installs the desktop menu entry "Zwikko – NAME", which plays Zwikko with the
photos in FOLDER and its subfolders (NAME is the folder's name). Reads JPEG,
HEIC/HEIF, AVIF, PNG, WebP, TIFF and JPEG XL; card-ready copies are kept in
~/.cache/zwikko. With more than 18 photos in the folder, every start plays a
fresh 18. Nothing is written into the folder.

      --flat         search FOLDER itself only, not its subfolders
      --choose       choose the folder in a dialog and play at once
      --play NAME    draw 18 photos afresh and start the game (what the entry runs)
      --list         the entries installed
      --remove NAME  remove an entry and its copies
      --help         display this help and exit
      --version      output version information and exit

Exit status: 0 done, 1 refused, 2 wrong arguments.
)")
                 .c_str(),
             stdout);
}

int Version() {
  std::string game = FindGame();
  if (game.empty())
    return Refuse("das Programm zwikko fehlt", "cannot find the zwikko program");
  std::string command = "'" + game + "' --version";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return 1;
  char line[512];
  bool first = true;
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text = line;
    if (first && text.rfind("zwikko ", 0) == 0)
      text = "zwikko-deck " + text.substr(7);
    first = false;
    std::fputs(text.c_str(), stdout);
  }
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

void OnInterrupt(int) {
  Interrupted = true;
}

int SetUp(const std::string& given, bool flat) {
  std::string problem = FolderProblem(given);
  if (!problem.empty())
    return Refuse(problem, problem);
  std::error_code error;
  std::string folder = std::filesystem::canonical(given, error).string();
  if (FindGame().empty())
    return Refuse("das Programm zwikko fehlt", "cannot find the zwikko program");

  // The first Ctrl-C lets the copies under way finish and ends the run; a
  // second one ends it at once. Either way no half copy is ever used.
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  ProgressBar bar;
  SetUpResult result = SetUpFolder(
      PlacesFromEnvironment(), folder, flat, [&](int done, int total) { bar.Update(done, total); },
      &Interrupted);
  bar.Finish();
  for (const std::string& line : result.Report)
    std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  if (Interrupted) {
    Refuse(result.Refusal, result.Refusal);
    return 130;
  }
  if (!result.Done)
    return Refuse(result.Refusal, result.Refusal);
  return 0;
}

int Play(const std::string& name) {
  Places places = PlacesFromEnvironment();
  auto deck = FindDeck(places, name);
  if (!deck)
    return Refuse("kein Eintrag „" + name + "“ (siehe zwikko-deck --list)",
                  "no entry '" + name + "' (see zwikko-deck --list)");
  if (FindGame().empty())
    return Refuse("das Programm zwikko fehlt", "cannot find the zwikko program");
  return PlayDeck(places, *deck);
}

int List() {
  for (const DeckId& deck : AllDecks(PlacesFromEnvironment()))
    std::printf("Zwikko – %s\t%s\t%s\n", deck.Name.c_str(), deck.Folder.c_str(), deck.Slug.c_str());
  return 0;
}

int Remove(const std::string& name) {
  Places places = PlacesFromEnvironment();
  auto deck = FindDeck(places, name);
  std::string shown = deck ? deck->Name : name;
  if (!RemoveDeck(places, SlugOf(name)))
    return Refuse("kein Eintrag „" + name + "“ (siehe zwikko-deck --list)",
                  "no entry '" + name + "' (see zwikko-deck --list)");
  std::printf("%s\n", Say("Eintrag „Zwikko – " + shown + "“ entfernt.",
                          "Entry \"Zwikko – " + shown + "\" removed.")
                          .c_str());
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty())
    return Wrong("ein ORDNER, bitte", "one FOLDER, please");
  const std::string& first = args[0];
  if (first == "--help") {
    Usage();
    return 0;
  }
  if (first == "--version")
    return Version();
  if (first == "--list") {
    if (args.size() != 1)
      return Wrong("--list nimmt kein Argument", "--list takes no argument");
    return List();
  }
  if (first == "--play" || first == "--remove") {
    if (args.size() != 2)
      return Wrong(first + " braucht einen NAMEN", first + " needs a NAME");
    if (first == "--remove")
      return Remove(args[1]);
    StartImageLibrary(argv[0]);
    return Play(args[1]);
  }
  if (first == "--choose") {
    if (args.size() != 1)
      return Wrong("--choose nimmt kein Argument", "--choose takes no argument");
    StartImageLibrary(argv[0]);
    return ChooseAndPlay(argc, argv);
  }
  bool flat = false;
  std::size_t at = 0;
  if (args[at] == "--flat") {
    flat = true;
    ++at;
  }
  if (at < args.size() && args[at] == "--")
    ++at;
  else if (at < args.size() && args[at].size() > 1 && args[at][0] == '-')
    return Wrong("unbekannte Option „" + args[at] + "“", "unrecognized option '" + args[at] + "'");
  if (at >= args.size())
    return Wrong("ein ORDNER, bitte", "one FOLDER, please");
  if (args.size() - at != 1)
    return Wrong("nur ein ORDNER, bitte", "only one FOLDER, please");
  StartImageLibrary(argv[0]);
  return SetUp(args[at], flat);
}
