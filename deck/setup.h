// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/deal.h"
#include "deck/entries.h"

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
  bool Done = false;                // the deck and its entry are installed
  bool Stopped = false;             // the stop flag ended the walk
  std::vector<std::string> Report;  // lines for the user
  std::vector<std::string> LeftOut; // the files left out, one line each
  std::string Refusal;              // why not, when !Done
  DeckId Deck;
  int Photos = 0;
};

// Expects FolderProblem(folder) to be empty and folder absolute. Indexes the
// folder's photos (reading only their first bytes) and installs the deck and
// its menu entry; makes no copy. A folder moved or renamed since its deck was
// set up keeps that deck, its entry and its copies. A folder refused leaves
// nothing behind.
SetUpResult SetUpFolder(const Places& places, const std::string& folder, bool flat,
                        const std::atomic<bool>* stop);

// A start made ready: the folder the game plays, and what the start met.
struct StartPlan {
  std::string Target;
  std::vector<std::string> Lines;
  bool Stopped = false;
  // The photo folder is there, yet not one of its photos gave a copy.
  bool NothingToPlay = false;
};

// Why a folder gives no game, in the user's language: it holds no photo at
// all, or none of its photos gave a copy this time.
std::string NoUsablePhotos(const std::string& folder);
std::string NoUsablePhotosThisTime(const std::string& folder);

// Draws a deal of the deck (see
// DrawDeal), its copies made as needed, into the deck's folder of links. When
// the photo folder is gone, the target is that folder, so that the game names
// it in its error box.
StartPlan PrepareStart(const Places& places, const DeckId& deck, const DealProgress& progress,
                       const std::atomic<bool>* stop);

// Walks the deck's folder again in a child process of low priority and
// replaces the index with what it finds, so that photos added or removed since
// set-up count from the next start on; returns at once.
void RefreshIndexLater(const Places& places, const DeckId& deck);

// Replaces this process by the game on target, with --fit. Returns only if the
// game cannot be started (with the exit code).
int LaunchGame(const std::string& target);
