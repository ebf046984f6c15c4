// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/copy.h"
#include "deck/search.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// A photo the game can show: its card-ready copy, and the group of photos that
// look alike it belongs to (every photo is in exactly one group).
struct UsablePhoto {
  std::string Relative;
  std::string Copy;
  int Group = 0;
};

struct LeftOut {
  std::string Relative;
  Refusal Why;
  int Width = 0, Height = 0;
};

// A photo with the same bytes as one kept.
struct Duplicate {
  std::string Relative;
  std::string Kept;
};

struct Library {
  std::vector<UsablePhoto> Photos; // by Relative
  int Groups = 0;
  // Photos in a group with an earlier one: they never share a deal with it.
  int NearCopies = 0;
  std::vector<LeftOut> Refused;
  std::vector<Duplicate> Duplicates;
  std::vector<Skipped> Skips;
  bool Stopped = false; // the stop flag was raised before the end
};

// Called with the copies made so far and the copies to make, from the thread
// that made the latest (one call at a time).
using ProgressReport = std::function<void(int done, int total)>;

// Expects StartImageLibrary to have run, folder to be absolute and readable.
// Finds the photos of folder (see SearchFolder) and makes the copies missing in
// cache, a folder of this deck alone, on a worker per core. A copy is reused
// while its photo's path, size and modification time are unchanged; copies of
// photos gone are deleted. Every file lands in cache under a temporary name and
// is renamed into place, so an interrupted run leaves no half copy in use.
// Raising stop ends the work after the copies under way.
Library PrepareLibrary(const std::string& folder, bool flat, const std::string& cache,
                       const ProgressReport& progress, const std::atomic<bool>* stop);
