// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/setup.h"

#include "deck/deal.h"
#include "deck/language.h"
#include "game/pair_count.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// At most this many of the files left out are named.
constexpr int ShownLeftOut = 20;

bool IsExecutable(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

std::string Why(const Skipped& skip) {
  switch (skip.Reason) {
  case Skipped::Why::UnreadableFolder:
    return Say("Ordner nicht lesbar", "folder cannot be read");
  case Skipped::Why::LinkLoop:
    return Say("Verweis zurück in die eigenen Ordner, nicht verfolgt",
               "link back into its own folders, not followed");
  case Skipped::Why::UnreadableFile:
    break;
  }
  return Say("nicht lesbar", "cannot be read");
}

// Adds heading and the items under it, at most ShownLeftOut of them and a line
// counting the rest; nothing when there are no items.
void AddList(std::vector<std::string>& lines, const std::string& heading,
             const std::vector<std::string>& items) {
  if (items.empty())
    return;
  lines.push_back(heading);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == ShownLeftOut) {
      std::string more = std::to_string(items.size() - i);
      lines.push_back(Say("  … und " + more + " weitere", "  … and " + more + " more"));
      break;
    }
    lines.push_back(items[i]);
  }
}

std::vector<std::string> ReportOf(const Library& library, const std::string& folder) {
  std::vector<std::string> lines;
  std::vector<std::string> left_out;
  for (const Skipped& skip : library.Skips)
    left_out.push_back("  " + skip.Relative + ": " + Why(skip));
  for (const LeftOut& file : library.Refused)
    left_out.push_back("  " + file.Relative + ": " + Explain(file.Why, file.Width, file.Height));
  AddList(lines, Say("Ausgelassen:", "Left out:"), left_out);
  std::vector<std::string> duplicates;
  for (const Duplicate& copy : library.Duplicates)
    duplicates.push_back("  " + copy.Relative + Say(": wie ", ": same as ") + copy.Kept);
  AddList(lines, Say("Doppelt (einmal genommen):", "Exact copies (taken once):"), duplicates);
  const int count = static_cast<int>(library.Photos.size());
  if (library.NearCopies > 0) {
    std::string near = std::to_string(library.NearCopies);
    std::string groups = std::to_string(library.Groups);
    lines.push_back(Say(near +
                            " Fotos gleichen anderen (Serienbilder, Kopien in anderer Größe); "
                            "ein Spiel nimmt je Gruppe höchstens eines, aus " +
                            groups + " Gruppen.",
                        near +
                            " photos look like others (bursts, copies at other sizes); a "
                            "game takes at most one of each group, of " +
                            groups + " groups."));
  }
  if (count == 0)
    return lines;
  std::string n = std::to_string(count);
  if (library.Groups > PairCount) {
    lines.push_back(Say(n + " Fotos aus " + folder + "; jeder Start spielt 18 andere.",
                        n + " usable photos in " + folder + "; every start plays a fresh 18."));
  } else if (library.Groups == PairCount) {
    lines.push_back(Say(n + " Fotos aus " + folder + ".", n + " usable photos in " + folder + "."));
  } else {
    lines.push_back(Say(n + " Fotos aus " + folder + "; auf den übrigen Karten stehen Zahlen.",
                        n + " usable photos in " + folder + "; the other cards show numbers."));
  }
  return lines;
}

std::string CopiesOf(const Places& places, const DeckId& deck) {
  std::string cache = places.Copies + "/" + deck.Slug;
  std::error_code error;
  std::filesystem::create_directories(cache, error);
  return cache;
}

} // namespace

std::string OwnProgram() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

std::string FindGame() {
  const char* chosen = std::getenv("ZWIKKO_PROGRAM");
  std::string here = std::filesystem::path(OwnProgram()).parent_path().string();
  // Installed: <prefix>/lib/zwikko next to <prefix>/bin, or the Debian
  // package's /usr/lib/games/zwikko next to /usr/games; in the source tree:
  // build/.
  for (std::string candidate :
       {std::string(chosen ? chosen : ""), here + "/../lib/zwikko/zwikko",
        here + "/../lib/games/zwikko/zwikko", here + "/zwikko", here + "/../build/zwikko",
        std::string("/usr/lib/games/zwikko/zwikko")}) {
    if (IsExecutable(candidate)) {
      std::error_code error;
      auto real = std::filesystem::canonical(candidate, error);
      return error ? candidate : real.string();
    }
  }
  return {};
}

std::string FolderProblem(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0)
    return Say("Ordner nicht gefunden: ", "no such folder: ") + folder;
  if (!S_ISDIR(info.st_mode))
    return Say("kein Ordner: ", "not a folder: ") + folder;
  if (access(folder.c_str(), R_OK | X_OK) != 0)
    return Say("Ordner nicht lesbar: ", "cannot read folder ") + folder;
  return {};
}

SetUpResult SetUpFolder(const Places& places, const std::string& folder, bool flat,
                        const ProgressReport& progress, const std::atomic<bool>* stop) {
  SetUpResult result;
  result.Deck = DeckForFolder(places, folder, flat);
  result.Photos = PrepareLibrary(folder, flat, CopiesOf(places, result.Deck), progress, stop);
  if (result.Photos.Stopped) {
    result.Refusal = Say("abgebrochen; ein neuer Aufruf macht die übrigen Kopien",
                         "stopped; run it again to make the other copies");
    return result;
  }
  result.Report = ReportOf(result.Photos, folder);
  if (result.Photos.Photos.empty()) {
    result.Refusal = Say("keine brauchbaren Fotos in ", "no usable photos in ") + folder;
    return result;
  }
  std::string program = OwnProgram();
  if (!InstallDeck(places, result.Deck, program)) {
    result.Refusal = Say("kann ", "cannot create ") + places.Decks + "/" + result.Deck.Slug +
                     Say(" nicht anlegen", "");
    return result;
  }
  std::mt19937_64 random(std::random_device{}());
  LinkDeck(places.Decks + "/" + result.Deck.Slug, DrawDeal(result.Photos.Photos, random));
  std::string entry = EntryFile(places, result.Deck.Slug);
  std::string name = "Zwikko – " + result.Deck.Name;
  result.Report.push_back(Say("Menüeintrag „" + name + "“ angelegt: " + entry,
                              "Menu entry \"" + name + "\" installed: " + entry));
  result.Report.push_back(
      Say("Starten im Menü oder mit: zwikko-deck --play " + result.Deck.Slug,
          "Start it from the menu or with: zwikko-deck --play " + result.Deck.Slug));
  result.Done = true;
  return result;
}

int PlayDeck(const Places& places, const DeckId& deck) {
  std::string game = FindGame();
  if (game.empty())
    return 1;
  std::string target = places.Decks + "/" + deck.Slug;
  if (FolderProblem(deck.Folder).empty()) {
    Library library =
        PrepareLibrary(deck.Folder, deck.Flat, CopiesOf(places, deck), nullptr, nullptr);
    std::mt19937_64 random(std::random_device{}());
    LinkDeck(target, DrawDeal(library.Photos, random));
  } else {
    target = deck.Folder;
  }
  // --fit: a game started from the menu shows the whole board on a wide screen.
  execl(game.c_str(), game.c_str(), "--fit", "--", target.c_str(), static_cast<char*>(nullptr));
  return 1;
}
