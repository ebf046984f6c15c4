// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/board_grid.h"
#include "game/game_state.h"
#include "game/turn.h"

#include <cstdint>

// What a press asks of the window.
enum class PressEffect {
  Nothing,  // the press hit no card that may be turned up
  FaceUp,   // draw the card of (Column, Row) face up, then record it with UncoverCard,
            // so that a drawing that fails leaves it unrecorded
  Resolved, // the turn was resolved: Outcome says how
};

struct TPressDecision {
  PressEffect Effect = PressEffect::Nothing;
  std::int32_t Column = 0;                 // FaceUp only
  std::int32_t Row = 0;                    // FaceUp only
  TurnOutcome Outcome = TurnOutcome::Miss; // Resolved only
  bool operator==(const TPressDecision&) const = default;
};

// Called only while OpenCount is 0 or 1. True when (X, Y) lies in the band of a
// cell that CanUncover accepts; column and row then name it. A CellPitch of 0 or
// less picks nothing.
bool PickCell(const GameState& game, const TBoardGrid& grid, std::int32_t X, std::int32_t Y,
              std::int32_t& column, std::int32_t& row);

// One press at client position (X, Y), with the grid of the last paint. With two
// cards up it resolves the turn wherever it lands; otherwise it changes nothing
// and names the card it picks, which the window draws, then records.
TPressDecision DecidePress(GameState& game, const TBoardGrid& grid, std::int32_t X, std::int32_t Y);
