// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the tool keeps its decks, copies and menu entries (XDG: an unset, empty
// or relative variable means the default under $HOME).
struct Places {
  std::string Decks;   // $XDG_DATA_HOME/zwikko/decks
  std::string Entries; // $XDG_DATA_HOME/applications
  std::string Copies;  // $XDG_CACHE_HOME/zwikko
};
Places PlacesFromEnvironment();

// A deck: its name as the menu shows it, the name it goes by in files and on
// the command line, the photo folder it plays and how that is searched.
struct DeckId {
  std::string Name;
  std::string Slug;
  std::string Folder;
  bool Flat = false;
};

// A name as it may stand in a file name and unquoted in a desktop entry's Exec:
// ASCII other than letters, digits, ".", "_" and "-" becomes "_", and so does
// a byte that is not part of valid UTF-8; a name that would begin with "." or
// "-", or be empty, gets a leading "_".
std::string SlugOf(const std::string& name);

// A value as a desktop entry's string, valid UTF-8 whatever the bytes (see
// AsText): backslashes doubled, control characters as blanks.
std::string DesktopString(const std::string& value);

// The menu entry's Exec for program --play slug, the program's path quoted.
std::string ExecLine(const std::string& program, const std::string& slug);

// The deck for folder (absolute): the one already set up for it, else a new
// one named after the folder, "NAME (2)" and so on while another folder of the
// same name has one.
DeckId DeckForFolder(const Places& places, const std::string& folder, bool flat);

// The deck of that name or slug, if set up.
std::optional<DeckId> FindDeck(const Places& places, const std::string& name);
std::vector<DeckId> AllDecks(const Places& places);

// Writes the deck's description and its menu entry for program; false when a
// folder or file cannot be written.
bool InstallDeck(const Places& places, const DeckId& deck, const std::string& program);

// The file of the deck's menu entry.
std::string EntryFile(const Places& places, const std::string& slug);

// Removes the entry, the deck and its copies; false if there was none of them.
bool RemoveDeck(const Places& places, const std::string& slug);

// The deck's links 01.jpg ... point at the copies given (at most 18), the old
// ones beyond that count removed.
void LinkDeck(const std::string& deck_folder, const std::vector<std::string>& copies);
