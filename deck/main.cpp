// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko-deck: Zwikko with one's own photos, from the desktop's menu. Exit
// codes: 0 done, 1 refused, 2 wrong arguments, 130 stopped.

#include "deck/choose.h"
#include "deck/language.h"
#include "deck/names.h"
#include "deck/progress.h"
#include "deck/setup.h"
#include "deck/version.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <signal.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const Me = "zwikko-deck";
std::atomic<bool> Interrupted{false};

int Refuse(const std::string& german, const std::string& english) {
  std::fprintf(stderr, "%s: %s\n", Me, Say(german, english).c_str());
  return 1;
}

std::string UsageText() {
  return Say(R"(Aufruf: zwikko-deck [--flat] ORDNER
        zwikko-deck --choose | --play NAME | --list | --remove NAME
Legt im Menü der Arbeitsoberfläche den Eintrag „Zwikko – NAME“ an, der Zwikko
mit den Fotos aus ORDNER und seinen Unterordnern spielt (NAME ist der Name des
Ordners). Gelesen werden JPEG, HEIC/HEIF, AVIF, PNG, WebP, TIFF und JPEG XL.
Das Anlegen liest nur die ersten Bytes jeder Datei; jeder Start zieht 18 Fotos
und legt die spielbereiten Kopien an, die ihm fehlen (in ~/.cache/zwikko).
In den Ordner wird nichts geschrieben.

      --flat         nur ORDNER selbst durchsuchen, keine Unterordner
      --choose       den Ordner in einem Dialog wählen und gleich spielen
      --play NAME    18 Fotos neu ziehen und das Spiel starten (das tut der Eintrag)
      --list         die angelegten Einträge
      --remove NAME  einen Eintrag mit seinen Kopien entfernen
      --help         diese Hilfe anzeigen und beenden
      --version      Versionsinformation anzeigen und beenden

Rückgabewert: 0 erledigt, 1 abgelehnt, 2 falsche Argumente, 130 abgebrochen
(Strg+C).
)",
             R"(Usage: zwikko-deck [--flat] FOLDER
       zwikko-deck --choose | --play NAME | --list | --remove NAME
Installs the desktop menu entry "Zwikko – NAME", which plays Zwikko with the
photos in FOLDER and its subfolders (NAME is the folder's name). Reads JPEG,
HEIC/HEIF, AVIF, PNG, WebP, TIFF and JPEG XL. Setting up reads only the first
bytes of each file; every start draws 18 photos and makes the card-ready
copies it lacks (in ~/.cache/zwikko). Nothing is written into the folder.

      --flat         search FOLDER itself only, not its subfolders
      --choose       choose the folder in a dialog and play at once
      --play NAME    draw 18 photos afresh and start the game (what the entry runs)
      --list         the entries installed
      --remove NAME  remove an entry and its copies
      --help         display this help and exit
      --version      output version information and exit

Exit status: 0 done, 1 refused, 2 wrong arguments, 130 stopped (Ctrl+C).
)");
}

// A usage error as the game reports one: the problem, then the usage text.
int Wrong(const std::string& german, const std::string& english) {
  std::fprintf(stderr, "%s: %s\n%s", Me, Say(german, english).c_str(), UsageText().c_str());
  return 2;
}

// The exit code once standard output is written: a write error (a full disk,
// a closed pipe) is said on standard error and ends the run with 1.
int Flushed(int code) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout))
    return code;
  int error = errno;
  std::fprintf(stderr, "%s: %s%s\n", Me, Say("Schreibfehler: ", "write error: ").c_str(),
               std::strerror(error ? error : EIO));
  return 1;
}

void OnInterrupt(int) {
  Interrupted = true;
}

// The first Ctrl-C lets the copies under way finish and ends the run; a
// second one ends it at once. Either way no half copy is ever used.
void CatchInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int SetUp(const std::string& given, bool flat) {
  std::string problem = FolderProblem(given);
  if (!problem.empty())
    return Refuse(problem, problem);
  std::error_code error;
  std::string folder = std::filesystem::canonical(given, error).string();
  if (FindGame().empty())
    return Refuse("das Programm zwikko fehlt", "cannot find the zwikko program");

  CatchInterrupt();
  SetUpResult result = SetUpFolder(PlacesFromEnvironment(), folder, flat, &Interrupted);
  for (const std::string& line : result.Report)
    std::printf("%s\n", line.c_str());
  int code = Flushed(0);
  if (result.Stopped) {
    Refuse(result.Refusal, result.Refusal);
    return 130;
  }
  if (!result.Done)
    return Refuse(result.Refusal, result.Refusal);
  return code;
}

int NoEntry(const std::string& name) {
  return Refuse("kein Eintrag „" + Shown(name) + "“ (siehe zwikko-deck --list)",
                "no entry '" + Shown(name) + "' (see zwikko-deck --list)");
}

int Play(int argc, char** argv, const std::string& name) {
  Places places = PlacesFromEnvironment();
  auto deck = FindDeck(places, name);
  if (!deck)
    return NoEntry(name);
  if (FindGame().empty())
    return Refuse("das Programm zwikko fehlt", "cannot find the zwikko program");
  CatchInterrupt();
  ProgressBar bar; // on a terminal, beside the window
  StartPlan plan = PrepareWithWindow(
      argc, argv,
      [&](const DealProgress& progress, const std::atomic<bool>* stop) {
        return PrepareStart(
            places, *deck,
            [&](int done, int total) {
              bar.Update(done, total);
              progress(done, total);
            },
            stop);
      },
      Interrupted);
  bar.Finish();
  for (const std::string& line : plan.Lines)
    std::fprintf(stderr, "%s: %s\n", Me, line.c_str());
  if (plan.Stopped) {
    Refuse("abgebrochen", "stopped");
    return 130;
  }
  if (plan.NothingToPlay) {
    const std::string refusal = NoUsablePhotosThisTime(deck->Folder);
    if (!isatty(STDERR_FILENO))
      WarnInWindow(argc, argv, refusal, plan.Lines);
    return Refuse(refusal, refusal);
  }
  std::fflush(nullptr); // nothing buffered for the child to write twice
  RefreshIndexLater(places, *deck);
  return LaunchGame(plan.Target);
}

int List() {
  for (const DeckId& deck : AllDecks(PlacesFromEnvironment()))
    std::printf("Zwikko – %s\t%s\t%s\n", Shown(deck.Name).c_str(), Shown(deck.Folder).c_str(),
                Shown(deck.Slug).c_str());
  return Flushed(0);
}

int Remove(const std::string& name) {
  Places places = PlacesFromEnvironment();
  auto deck = FindDeck(places, name);
  std::string shown = Shown(deck ? deck->Name : name);
  if (!RemoveDeck(places, SlugOf(name)))
    return NoEntry(name);
  std::printf("%s\n", Say("Eintrag „Zwikko – " + shown + "“ entfernt.",
                          "Entry \"Zwikko – " + shown + "\" removed.")
                          .c_str());
  return Flushed(0);
}

int SetUpArguments(const std::vector<std::string>& args) {
  bool flat = false;
  std::size_t at = 0;
  if (args[at] == "--flat") {
    flat = true;
    ++at;
  }
  if (at < args.size() && args[at] == "--")
    ++at;
  else if (at < args.size() && args[at].size() > 1 && args[at][0] == '-')
    return Wrong("unbekannte Option „" + Shown(args[at]) + "“",
                 "unrecognized option '" + Shown(args[at]) + "'");
  if (at >= args.size())
    return Wrong("ein ORDNER, bitte", "one FOLDER, please");
  if (args.size() - at != 1)
    return Wrong("nur ein ORDNER, bitte", "only one FOLDER, please");
  return SetUp(args[at], flat);
}

} // namespace

int main(int argc, char** argv) {
  // The copies are decoded in worker processes, never here; two heaps bound
  // what the threads of this process keep of freed memory.
  mallopt(M_ARENA_MAX, 2);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty())
    return Wrong("ein ORDNER, bitte", "one FOLDER, please");
  const std::string& first = args[0];
  if (first == "--help") {
    std::fputs(UsageText().c_str(), stdout);
    return Flushed(0);
  }
  if (first == "--version")
    return Flushed(PrintVersion(Me));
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
    return Play(argc, argv, args[1]);
  }
  if (first == "--choose") {
    if (args.size() != 1)
      return Wrong("--choose nimmt kein Argument", "--choose takes no argument");
    return ChooseAndPlay(argc, argv);
  }
  return SetUpArguments(args);
}
