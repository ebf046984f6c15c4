// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/entries.h"

#include "deck/descriptor.h"
#include "deck/names.h"
#include "deck/search.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Home(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/')
    return value;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/" + fallback;
}

// The file's bytes without the one line break that ends them: a name may hold
// line breaks of its own.
std::string ReadName(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes))
    return {};
  if (!bytes.empty() && bytes.back() == '\n')
    bytes.pop_back();
  return bytes;
}

bool WriteFile(const std::string& path, const std::string& text) {
  return ReplaceFile(path, text) == 0;
}

std::optional<DeckId> ReadDeck(const Places& places, const std::string& slug) {
  std::string folder = places.Decks + "/" + slug;
  if (access((folder + "/.folder").c_str(), R_OK) != 0)
    return std::nullopt;
  DeckId deck;
  deck.Slug = slug;
  deck.Folder = ReadName(folder + "/.folder");
  deck.Name = ReadName(folder + "/.name");
  if (deck.Name.empty())
    deck.Name = slug;
  deck.Flat = access((folder + "/.flat").c_str(), F_OK) == 0;
  return deck;
}

} // namespace

Places PlacesFromEnvironment() {
  std::string data = Home("XDG_DATA_HOME", ".local/share");
  return {data + "/zwikko/decks", data + "/applications",
          Home("XDG_CACHE_HOME", ".cache") + "/zwikko"};
}

std::string SlugOf(const std::string& name) {
  std::string slug;
  for (std::size_t at = 0; at < name.size();) {
    const auto c = static_cast<unsigned char>(name[at]);
    std::size_t length = c >= 0x80 ? Utf8Length(name, at) : 1;
    bool control = length == 2 && c == 0xc2 && static_cast<unsigned char>(name[at + 1]) < 0xa0;
    if (control) {
      slug += '_';
      at += 2;
      continue;
    }
    if (c >= 0x80 && length > 0) {
      slug.append(name, at, length); // a letter of another script, as it is
      at += length;
      continue;
    }
    bool kept = c < 0x80 && (std::isalnum(c) || c == '.' || c == '_' || c == '-');
    slug += kept ? static_cast<char>(c) : '_';
    ++at;
  }
  if (slug.empty() || slug[0] == '.' || slug[0] == '-')
    slug = "_" + slug;
  return slug;
}

std::string DesktopString(const std::string& value) {
  std::string out;
  for (char c : AsText(value)) {
    if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

std::string ExecLine(const std::string& program, const std::string& slug) {
  // Inside the double quotes of Exec, backslash, '"', '`' and '$' are escaped
  // with a backslash; the entry's string escape then doubles every backslash.
  std::string quoted;
  for (char c : program) {
    if (c == '\\' || c == '"' || c == '`' || c == '$')
      quoted += '\\';
    quoted += c;
  }
  std::string escaped;
  for (char c : quoted)
    escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return "\"" + escaped + "\" --play " + slug;
}

std::vector<DeckId> AllDecks(const Places& places) {
  std::vector<DeckId> decks;
  for (const std::string& slug : FolderNames(places.Decks).value_or(std::vector<std::string>{})) {
    if (slug[0] == '.')
      continue;
    if (auto deck = ReadDeck(places, slug))
      decks.push_back(*deck);
  }
  return decks;
}

DeckId DeckForFolder(const Places& places, const std::string& folder, bool flat) {
  for (DeckId deck : AllDecks(places)) {
    if (deck.Folder == folder) {
      deck.Flat = flat;
      return deck;
    }
  }
  std::string base = folder.substr(folder.find_last_of('/') + 1);
  if (base.empty())
    base = "/";
  for (int n = 1;; ++n) {
    DeckId deck{n == 1 ? base : base + " (" + std::to_string(n) + ")", "", folder, flat};
    deck.Slug = SlugOf(deck.Name);
    auto taken = ReadDeck(places, deck.Slug);
    if (!taken && access(EntryFile(places, deck.Slug).c_str(), F_OK) != 0)
      return deck;
  }
}

std::optional<DeckId> FindDeck(const Places& places, const std::string& name) {
  return ReadDeck(places, SlugOf(name));
}

std::string EntryFile(const Places& places, const std::string& slug) {
  return places.Entries + "/zwikko-deck-" + slug + ".desktop";
}

bool InstallDeck(const Places& places, const DeckId& deck, const std::string& program) {
  std::error_code error;
  std::string folder = places.Decks + "/" + deck.Slug;
  std::filesystem::create_directories(folder, error);
  std::filesystem::create_directories(places.Entries, error);
  if (!WriteFile(folder + "/.folder", deck.Folder + "\n") ||
      !WriteFile(folder + "/.name", deck.Name + "\n"))
    return false;
  if (deck.Flat)
    WriteFile(folder + "/.flat", "");
  else
    unlink((folder + "/.flat").c_str());
  std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=" +
      DesktopString("Zwikko – " + deck.Name) + "\n" +
      "Name[de]=" + DesktopString("Zwikko – " + deck.Name) + "\n" +
      "Comment=" + DesktopString("Memory with the photos in " + deck.Folder) + "\n" +
      "Comment[de]=" + DesktopString("Memory mit den Fotos aus " + deck.Folder) + "\n" +
      "TryExec=" + DesktopString(program) + "\n" + "Exec=" + ExecLine(program, deck.Slug) + "\n" +
      "Icon=zwikko\n"
      "Terminal=false\n"
      "StartupWMClass=zwikko\n"
      "Categories=Game;CardGame;\n";
  return WriteFile(EntryFile(places, deck.Slug), entry);
}

bool RemoveDeck(const Places& places, const std::string& slug) {
  std::error_code error;
  std::string entry = EntryFile(places, slug);
  std::string deck = places.Decks + "/" + slug;
  std::string copies = places.Copies + "/" + slug;
  bool any = access(entry.c_str(), F_OK) == 0 || std::filesystem::exists(deck, error) ||
             std::filesystem::exists(copies, error);
  unlink(entry.c_str());
  std::filesystem::remove_all(deck, error);
  std::filesystem::remove_all(copies, error);
  return any;
}

void LinkDeck(const std::string& deck_folder, const std::vector<std::string>& copies) {
  // Each link is made under a temporary name and renamed over the old one, so
  // a game starting meanwhile finds a link at every number it reads.
  int count = 0;
  for (const std::string& copy : copies) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.jpg", ++count);
    std::string link = deck_folder + "/" + name;
    std::string temporary = deck_folder + "/.fresh-" + std::to_string(getpid()) + "-" + name;
    unlink(temporary.c_str());
    if (symlink(copy.c_str(), temporary.c_str()) != 0 ||
        std::rename(temporary.c_str(), link.c_str()) != 0)
      unlink(temporary.c_str());
  }
  for (const std::string& name : FolderNames(deck_folder).value_or(std::vector<std::string>{})) {
    if (name.size() < 5 || name.substr(name.size() - 4) != ".jpg")
      continue;
    std::string number = name.substr(0, name.size() - 4);
    bool numbered = !number.empty() && std::all_of(number.begin(), number.end(), ::isdigit);
    if (!numbered || std::atoi(number.c_str()) > count)
      unlink((deck_folder + "/" + name).c_str());
  }
}
