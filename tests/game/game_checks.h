#pragma once

// Checks shared by the suites that play games: the record's invariants and a
// way to find the partner of a card.

#include "game/game_state.h"

#include <gtest/gtest.h>
#include <utility>

// Every picture: cells + 2 * stack entries == 2; won pairs == removed cells / 2 <= 18;
// open cells distinct, on the board and not removed; CurrentPlayer 0 or 1.
inline ::testing::AssertionResult HoldsInvariants(const GameState& game) {
  int count[PairCount] = {};
  int removed = 0;
  for (const auto& column : game.Board) {
    for (const std::int32_t card : column) {
      if (card == RemovedCard) {
        ++removed;
      } else if (card < 0 || card >= PairCount) {
        return ::testing::AssertionFailure() << "cell holds " << card;
      } else {
        ++count[card];
      }
    }
  }
  int won = 0;
  for (const TPlayerStack& stack : game.PlayerStack) {
    if (stack.Count < 0 || stack.Count > PairCount) {
      return ::testing::AssertionFailure() << "stack count " << stack.Count;
    }
    won += stack.Count;
    for (int j = 0; j < stack.Count; ++j) {
      if (stack.Cards[j] < 0 || stack.Cards[j] >= PairCount) {
        return ::testing::AssertionFailure() << "stack entry " << stack.Cards[j];
      }
      count[stack.Cards[j]] += 2;
    }
  }
  for (int p = 0; p < PairCount; ++p) {
    if (count[p] != 2) {
      return ::testing::AssertionFailure() << "picture " << p << " counted " << count[p];
    }
  }
  if (won * 2 != removed || won > PairCount) {
    return ::testing::AssertionFailure() << won << " pairs won, " << removed << " cells removed";
  }
  if (game.OpenCount < 0 || game.OpenCount > 2) {
    return ::testing::AssertionFailure() << "OpenCount " << game.OpenCount;
  }
  for (int i = 0; i < game.OpenCount; ++i) {
    const int c = game.OpenColumn[i], r = game.OpenRow[i];
    if (c < 0 || c >= BoardSize || r < 0 || r >= BoardSize || game.Board[c][r] == RemovedCard) {
      return ::testing::AssertionFailure() << "open card " << i << " at " << c << "," << r;
    }
  }
  if (game.OpenCount == 2 && game.OpenColumn[0] == game.OpenColumn[1] &&
      game.OpenRow[0] == game.OpenRow[1]) {
    return ::testing::AssertionFailure() << "both open cards in one cell";
  }
  if (game.CurrentPlayer != 0 && game.CurrentPlayer != 1) {
    return ::testing::AssertionFailure() << "CurrentPlayer " << game.CurrentPlayer;
  }
  return ::testing::AssertionSuccess();
}

// The other cell holding the same picture as (column, row).
inline std::pair<int, int> PartnerOf(const GameState& game, int column, int row) {
  for (int c = 0; c < BoardSize; ++c) {
    for (int r = 0; r < BoardSize; ++r) {
      if ((c != column || r != row) && game.Board[c][r] == game.Board[column][row]) {
        return {c, r};
      }
    }
  }
  return {-1, -1};
}
