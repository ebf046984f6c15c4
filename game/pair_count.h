// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The number of pairs in a game, and so of pictures a deck holds. Shared by the
// game and the deck tool, which includes nothing else of the game.
constexpr std::int32_t PairCount = 18;
