// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/game_state.h"

#include <cstdint>

enum class TurnOutcome { PairWon, Miss };

// Called only while OpenCount is 0 or 1, with column and row >= 0. True when the
// cell lies on the board, still holds a card, and is not the card already face up.
bool CanUncover(const GameState& game, std::int32_t column, std::int32_t row);

// Called only after CanUncover accepted the cell. Records it as the next face-up card.
void UncoverCard(GameState& game, std::int32_t column, std::int32_t row);

// Called only while OpenCount is 2. Clears the turn; a pair goes to the current
// player's stack and leaves the board, a miss passes the turn.
TurnOutcome ResolveTurn(GameState& game);
