// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/game_state.h"
#include "game/turn.h"

#include <cstdint>
#include <optional>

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

// One press, on the board cell it landed in or beside the board (none). With two
// cards up it resolves the turn wherever it landed; otherwise it changes nothing
// and names the cell if CanUncover accepts it, which the window draws, then records.
TPressDecision DecidePress(GameState& game, std::optional<TBoardCell> cell);
