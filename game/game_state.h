// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/pair_count.h"

#include <cstdint>

// The game record: which card lies where, the cards turned up in the current
// turn, whose turn it is, and the pairs each player has won. Pure data; the
// rules that change it live in deal.h and turn.h.

constexpr std::int32_t BoardSize = 6;

// A cell of the board, by column and row.
struct TBoardCell {
  std::int32_t Column = 0;
  std::int32_t Row = 0;
  bool operator==(const TBoardCell&) const = default;
};
// Board value of a cell whose pair has been won.
constexpr std::int32_t RemovedCard = 1000;

// The pairs one player has won: Cards[0..Count-1] in the order won; entries
// from Count on are stale and never read.
struct TPlayerStack {
  std::int32_t Count;
  std::int32_t Cards[PairCount];
};

struct GameState {
  // Picture index 0..17 of each cell, or RemovedCard; indexed [column][row].
  std::int32_t Board[BoardSize][BoardSize];
  // Cards face up in this turn: 0, 1 or 2.
  std::int32_t OpenCount;
  // Cell of the first and second face-up card; meaningful below OpenCount.
  std::int32_t OpenColumn[2];
  std::int32_t OpenRow[2];
  // 0 is the player captioned "Spieler 1", 1 the one captioned "Spieler 2".
  std::int32_t CurrentPlayer;
  TPlayerStack PlayerStack[2];
};
