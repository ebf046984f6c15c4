// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game record as the suites set it up and check it: the rules every state
// keeps, the look-ups of cards on the board, and a deal whose pairs lie at
// known cells.

#include "game/game_state.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

// A board position, column first.
using TCell = std::pair<std::int32_t, std::int32_t>;

// Every picture: cells + 2 * stack entries == 2; won pairs == removed cells / 2,
// at most PairCount; OpenCount 0..2, the open cells distinct, on the board and
// not removed; CurrentPlayer 0 or 1.
::testing::AssertionResult HoldsInvariants(const GameState& game);

// Every picture index in exactly two cells, none removed: the board of a deal.
::testing::AssertionResult HoldsAFreshBoard(const GameState& game);

// The other cell holding the picture of (column, row); fails the test when there is none.
TCell PartnerOf(const GameState& game, std::int32_t column, std::int32_t row);

// The first cell in reading order (the top row left to right, then the next
// row) that still holds a card; fails the test when the board is empty.
TCell FirstCardOnBoard(const GameState& game);

// The first cell in reading order holding a card of another picture than
// (column, row); fails the test when there is none.
TCell FirstOtherPicture(const GameState& game, std::int32_t column, std::int32_t row);

// A record as dealt, every cell holding picture (row * BoardSize + column) / 2:
// the two cards of a pair lie side by side in a row, (0, 0) with (1, 0). No
// card is up, both stacks are empty, player 0 moves.
GameState SideBySideDeal();
