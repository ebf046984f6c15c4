// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/deal.h"

#include "game/time_source.h"

#include <ctime>
#include <random>

std::int64_t SystemSeconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

TimeSource CurrentTimeSource = SystemSeconds;

namespace {

// Park-Miller minimal standard generator: every value lies in 1..2^31-2.
std::minstd_rand Generator;

} // namespace

void SeedRandom() {
  Generator.seed(static_cast<std::minstd_rand::result_type>(CurrentTimeSource()));
}

std::int32_t RandomBelow(std::int32_t n) {
  if (n == 0) {
    return 0;
  }
  const auto value = static_cast<std::int32_t>(Generator());
  return value % n;
}

void NewGame(GameState& game) {
  SeedRandom();
  std::int32_t placed[PairCount] = {};
  for (std::int32_t row = 0; row < BoardSize; ++row) {
    for (std::int32_t column = 0; column < BoardSize; ++column) {
      std::int32_t p;
      do {
        p = RandomBelow(PairCount);
        ++placed[p];
      } while (placed[p] > 2);
      game.Board[column][row] = p;
    }
  }
  game.OpenCount = 0;
  game.OpenColumn[0] = 0;
  game.OpenRow[0] = 0;
  game.OpenColumn[1] = 0;
  game.OpenRow[1] = 0;
  game.CurrentPlayer = 0;
  game.PlayerStack[0].Count = 0;
  game.PlayerStack[1].Count = 0;
}
