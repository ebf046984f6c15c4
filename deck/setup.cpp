// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/setup.h"

#include "deck/language.h"
#include "deck/names.h"
#include "game/pair_count.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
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
  case Skipped::Why::NameTooLong:
    return Say("Pfad zu lang zum Öffnen", "path too long to open");
  case Skipped::Why::UnreadableFile:
    break;
  }
  return Say("nicht lesbar", "cannot be read");
}

std::string Why(const IndexedOut& out) {
  switch (out.Reason) {
  case IndexedOut::Why::NotAPhoto:
    return Explain(Refusal::NotAPhoto, 0, 0);
  case IndexedOut::Why::Empty:
    return Explain(Refusal::Empty, 0, 0);
  case IndexedOut::Why::Unreadable:
    break;
  }
  return Say("nicht lesbar (", "cannot be read (") + ErrorText(out.Error) + ")";
}

std::vector<std::string> LeftOutOf(const IndexRun& run) {
  std::vector<std::string> lines;
  for (const Skipped& skip : run.Skips)
    lines.push_back("  " + Shown(skip.Relative) + ": " + Why(skip));
  for (const IndexedOut& out : run.Out)
    lines.push_back("  " + Shown(out.Relative) + ": " + Why(out));
  return lines;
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

std::string CountLine(int count, const std::string& folder) {
  std::string n = std::to_string(count);
  std::string where = Shown(folder);
  std::string de = n + (count == 1 ? " Foto aus " : " Fotos aus ") + where;
  std::string en = n + (count == 1 ? " photo in " : " photos in ") + where;
  if (count > PairCount)
    return Say(de + "; jeder Start spielt 18 andere.", en + "; every start plays a fresh 18.");
  if (count == PairCount)
    return Say(de + ".", en + ".");
  return Say(de + "; auf den übrigen Karten stehen Zahlen.",
             en + "; the other cards show numbers.");
}

std::string DeckFolder(const Places& places, const DeckId& deck) {
  return places.Decks + "/" + deck.Slug;
}

// The deck's index; the folder indexed afresh when the deck has none yet.
PhotoIndex IndexOf(const Places& places, const DeckId& deck) {
  std::string path = DeckFolder(places, deck) + "/.index";
  std::optional<PhotoIndex> index = LoadIndex(path);
  if (index && index->Folder == deck.Folder)
    return *index;
  IndexRun run = IndexFolder(deck.Folder, deck.Flat, nullptr);
  SaveIndex(path, run.Index);
  return run.Index;
}

// The deck of a folder moved or renamed since set-up: one whose folder is gone
// and whose first photo is found, the same file, under folder. Its copies stay
// good, and so does its name.
std::optional<DeckId> MovedDeck(const Places& places, const std::string& folder) {
  for (DeckId deck : AllDecks(places)) {
    if (FolderProblem(deck.Folder).empty())
      continue;
    std::optional<PhotoIndex> index = LoadIndex(DeckFolder(places, deck) + "/.index");
    if (!index || index->Photos.empty())
      continue;
    const IndexedPhoto& photo = index->Photos.front();
    struct stat info {};
    if (stat((folder + "/" + photo.Relative).c_str(), &info) == 0 &&
        info.st_dev == photo.Id.Device && info.st_ino == photo.Id.Inode) {
      deck.Folder = folder;
      return deck;
    }
  }
  return std::nullopt;
}

CopyLimits StartLimits() {
  CopyLimits limits;
  limits.Workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  return limits;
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
  std::string shown = Shown(folder);
  if (stat(folder.c_str(), &info) != 0)
    return Say("Ordner nicht gefunden: ", "no such folder: ") + shown;
  if (!S_ISDIR(info.st_mode))
    return Say("kein Ordner: ", "not a folder: ") + shown;
  if (access(folder.c_str(), R_OK | X_OK) != 0)
    return Say("Ordner nicht lesbar: ", "cannot read folder ") + shown;
  return {};
}

SetUpResult SetUpFolder(const Places& places, const std::string& folder, bool flat,
                        const std::atomic<bool>* stop) {
  SetUpResult result;
  std::optional<DeckId> moved = MovedDeck(places, folder);
  result.Deck = moved ? *moved : DeckForFolder(places, folder, flat);
  result.Deck.Flat = flat;
  IndexRun run = IndexFolder(folder, flat, stop);
  if (run.Stopped) {
    result.Stopped = true;
    result.Refusal = Say("abgebrochen; nichts angelegt", "stopped; nothing installed");
    return result;
  }
  result.LeftOut = LeftOutOf(run);
  AddList(result.Report, Say("Ausgelassen:", "Left out:"), result.LeftOut);
  result.Photos = static_cast<int>(run.Index.Photos.size());
  if (result.Photos == 0) {
    result.Refusal = NoUsablePhotos(folder);
    return result;
  }
  std::string program = OwnProgram();
  std::string deck_folder = DeckFolder(places, result.Deck);
  if (!InstallDeck(places, result.Deck, program) ||
      SaveIndex(deck_folder + "/.index", run.Index) != 0) {
    result.Refusal =
        Say("kann ", "cannot create ") + Shown(deck_folder) + Say(" nicht anlegen", "");
    return result;
  }
  result.Report.push_back(CountLine(result.Photos, folder));
  std::string entry = EntryFile(places, result.Deck.Slug);
  std::string name = "Zwikko – " + Shown(result.Deck.Name);
  result.Report.push_back(Say("Menüeintrag „" + name + "“ angelegt: " + Shown(entry),
                              "Menu entry \"" + name + "\" installed: " + Shown(entry)));
  result.Report.push_back(
      Say("Starten im Menü oder mit: zwikko-deck --play " + Shown(result.Deck.Slug),
          "Start it from the menu or with: zwikko-deck --play " + Shown(result.Deck.Slug)));
  result.Done = true;
  return result;
}

std::string NoUsablePhotos(const std::string& folder) {
  return Say("keine brauchbaren Fotos in ", "no usable photos in ") + Shown(folder);
}

std::string NoUsablePhotosThisTime(const std::string& folder) {
  return Say("keine brauchbaren Fotos für diesen Start in ",
             "no usable photos for this start in ") +
         Shown(folder);
}

StartPlan PrepareStart(const Places& places, const DeckId& deck, const DealProgress& progress,
                       const std::atomic<bool>* stop) {
  StartPlan plan;
  if (!FolderProblem(deck.Folder).empty()) {
    plan.Target = deck.Folder;
    return plan;
  }
  plan.Target = DeckFolder(places, deck);
  const PhotoIndex index = IndexOf(places, deck);
  CopyCache cache(places.Copies + "/" + deck.Slug);
  std::string history_file = plan.Target + "/.history";
  DealHistory history = LoadHistory(history_file);
  std::mt19937_64 random(std::random_device{}());
  Deal deal = DrawDeal(index, cache, history, random, StartLimits(), progress, stop);
  plan.Lines = std::move(deal.Lines);
  plan.Stopped = deal.Stopped;
  plan.NothingToPlay = !deal.Stopped && deal.Copies.empty();
  if (int error = cache.Save())
    plan.Lines.push_back(
        Say("kann die Liste der Kopien nicht schreiben: ", "cannot write the list of copies: ") +
        ErrorText(error));
  if (const int more = deal.Warnings)
    plan.Lines.push_back(
        Say("libvips warnte " + std::to_string(more) + "-mal",
            "libvips gave " + std::to_string(more) + (more == 1 ? " warning" : " warnings")));
  if (!deal.Stopped) {
    LinkDeck(plan.Target, deal.Copies);
    SaveHistory(history_file, history);
  }
  return plan;
}

void RefreshIndexLater(const Places& places, const DeckId& deck) {
  if (!FolderProblem(deck.Folder).empty() || fork() != 0)
    return;
  // The child: out of the game's way, holding none of the caller's pipes open,
  // and never back into the caller's code.
  setpriority(PRIO_PROCESS, 0, 10);
  int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    dup2(nothing, fd);
  IndexRun run = IndexFolder(deck.Folder, deck.Flat, nullptr);
  SaveIndex(DeckFolder(places, deck) + "/.index", run.Index);
  _exit(0);
}

int LaunchGame(const std::string& target) {
  std::string game = FindGame();
  if (game.empty())
    return 1;
  // --fit: a game started from the menu shows the whole board on a wide screen.
  execl(game.c_str(), game.c_str(), "--fit", "--", target.c_str(), static_cast<char*>(nullptr));
  return 1;
}
