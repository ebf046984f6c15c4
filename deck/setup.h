// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/entries.h"
#include "deck/library.h"

#include <atomic>
#include <string>
#include <vector>

// The work behind the command line and the folder dialog alike.

// This program's own file (from /proc/self/exe).
std::string OwnProgram();

// The game: $ZWIKKO_PROGRAM if set, else the one installed beside this program
// (or in the build tree beside it), else the system's in
// /usr/lib/games/zwikko; empty if none is found.
std::string FindGame();

// Why a folder cannot be set up (in the user's language), or empty if it can.
std::string FolderProblem(const std::string& folder);

struct SetUpResult {
  bool Done = false;               // the deck and its entry are installed
  std::vector<std::string> Report; // lines for the user
  std::string Refusal;             // why not, when !Done
  DeckId Deck;
  Library Photos;
};

// Expects FolderProblem(folder) to be empty. Makes the copies of the folder's
// photos, draws a first deal and installs the menu entry.
SetUpResult SetUpFolder(const Places& places, const std::string& folder, bool flat,
                        const ProgressReport& progress, const std::atomic<bool>* stop);

// Draws a fresh deal into the deck's folder of links (the copies brought up to
// date first) and replaces this process by the game on it, with --fit. When
// the photo folder is gone, the game is started on that folder, to name it in
// its error box. Returns only if the game cannot be started (with the exit code).
int PlayDeck(const Places& places, const DeckId& deck);
