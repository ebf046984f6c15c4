// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The deal: the random draw, seeded from the calendar clock, and the start of a
// game. The generator is std::minstd_rand (Park and Miller's minimal standard,
// v' = 48271 v mod 2^31 - 1), seeded with the second.

#include "game/game_state.h"

#include <cstdint>

// Seeds the generator with the calendar time in whole seconds that
// CurrentTimeSource (time_source.h) tells.
void SeedRandom();

// n = 0: returns 0 and draws nothing. Otherwise draws the generator's next
// value v (0 <= v < 2^31) and returns v % n.
std::int32_t RandomBelow(std::int32_t n);

// Seeds the generator, deals the 18 pairs in reading order (top row left to
// right, then the next row), and resets the turn and both stacks. Player 0 moves.
void NewGame(GameState& game);
