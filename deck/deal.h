// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/copy_cache.h"
#include "deck/photo_index.h"
#include "deck/workers.h"

#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <vector>

// A deal: the photos of one game, drawn from a deck's index and made ready.

struct Deal {
  std::vector<std::string> Copies; // the copies to play, at most PairCount
  std::vector<std::string> Lines;  // what this start met, for the user
  int LookAlikes = 0;              // drawn photos set aside as like one in the deal
  int ExactCopies = 0;             // drawn photos with the bytes of one in the deal
  int Warnings = 0;                // the image library's warnings while copying
  bool Stopped = false;            // the stop flag was raised
};

// The photos shown in the last games of a deck, oldest first (their device
// and inode; size and time stay 0).
using DealHistory = std::vector<PhotoId>;
// The games a history remembers.
constexpr int RememberedGames = 4;

// Called with the copies made so far in this start and the copies to make.
using DealProgress = std::function<void(int done, int total)>;

// What makes the copies: MakeCopies, or a stand-in of the same contract.
using CopyMaker =
    std::function<std::vector<CopyOutcome>(const std::vector<CopyTask>&, const CopyLimits&,
                                           const CopyProgress&, const std::atomic<bool>*)>;

// Draws up to PairCount photos of
// index at random, those not in history first; makes the copies that cache
// lacks (through MakeCopies) and remakes those not whole; puts back drawn
// photos that give no copy, that look like one in the deal or that are exact
// copies of one, by drawing again. Changes cache (the copies made, the
// photos' own faults) and history (this deal added, the oldest games dropped).
Deal DrawDeal(const PhotoIndex& index, CopyCache& cache, DealHistory& history,
              std::mt19937_64& random, const CopyLimits& limits, const DealProgress& progress,
              const std::atomic<bool>* stop, const CopyMaker& make = MakeCopies);

// Changes nothing. The history saved at path, empty when none.
DealHistory LoadHistory(const std::string& path);
// Changes the file at path. Returns 0 or the errno.
int SaveHistory(const std::string& path, const DealHistory& history);
