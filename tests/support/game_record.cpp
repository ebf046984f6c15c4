// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/game_record.h"

namespace {

// The cell of the i-th position in reading order.
TCell ReadingOrder(std::int32_t i) {
  return {i % BoardSize, i / BoardSize};
}

} // namespace

::testing::AssertionResult HoldsInvariants(const GameState& game) {
  std::int32_t count[PairCount] = {};
  std::int32_t removed = 0;
  for (const auto& column : game.Board) {
    for (const std::int32_t card : column) {
      if (card == RemovedCard) {
        ++removed;
      } else if (card < 0 || card >= PairCount) {
        return ::testing::AssertionFailure() << "a cell holds " << card;
      } else {
        ++count[card];
      }
    }
  }
  std::int32_t won = 0;
  for (const TPlayerStack& stack : game.PlayerStack) {
    if (stack.Count < 0 || stack.Count > PairCount) {
      return ::testing::AssertionFailure() << "a stack counts " << stack.Count;
    }
    won += stack.Count;
    for (std::int32_t j = 0; j < stack.Count; ++j) {
      if (stack.Cards[j] < 0 || stack.Cards[j] >= PairCount) {
        return ::testing::AssertionFailure() << "a stack holds " << stack.Cards[j];
      }
      count[stack.Cards[j]] += 2;
    }
  }
  for (std::int32_t p = 0; p < PairCount; ++p) {
    if (count[p] != 2) {
      return ::testing::AssertionFailure()
             << "picture " << p << " is found " << count[p] << " times";
    }
  }
  if (won * 2 != removed || won > PairCount) {
    return ::testing::AssertionFailure() << won << " pairs won but " << removed << " cells removed";
  }
  if (game.OpenCount < 0 || game.OpenCount > 2) {
    return ::testing::AssertionFailure() << "OpenCount " << game.OpenCount;
  }
  for (std::int32_t i = 0; i < game.OpenCount; ++i) {
    const std::int32_t c = game.OpenColumn[i];
    const std::int32_t r = game.OpenRow[i];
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

::testing::AssertionResult HoldsAFreshBoard(const GameState& game) {
  std::int32_t cells[PairCount] = {};
  for (const auto& column : game.Board) {
    for (const std::int32_t card : column) {
      if (card < 0 || card >= PairCount) {
        return ::testing::AssertionFailure() << "a cell holds " << card;
      }
      ++cells[card];
    }
  }
  for (std::int32_t p = 0; p < PairCount; ++p) {
    if (cells[p] != 2) {
      return ::testing::AssertionFailure()
             << "picture " << p << " lies in " << cells[p] << " cells";
    }
  }
  return ::testing::AssertionSuccess();
}

TCell PartnerOf(const GameState& game, std::int32_t column, std::int32_t row) {
  for (std::int32_t i = 0; i < BoardSize * BoardSize; ++i) {
    const auto [c, r] = ReadingOrder(i);
    if ((c != column || r != row) && game.Board[c][r] == game.Board[column][row]) {
      return {c, r};
    }
  }
  ADD_FAILURE() << "no partner for (" << column << ", " << row << ")";
  return {column, row};
}

TCell FirstCardOnBoard(const GameState& game) {
  for (std::int32_t i = 0; i < BoardSize * BoardSize; ++i) {
    const auto [c, r] = ReadingOrder(i);
    if (game.Board[c][r] != RemovedCard) {
      return {c, r};
    }
  }
  ADD_FAILURE() << "the board is empty";
  return {0, 0};
}

TCell FirstOtherPicture(const GameState& game, std::int32_t column, std::int32_t row) {
  for (std::int32_t i = 0; i < BoardSize * BoardSize; ++i) {
    const auto [c, r] = ReadingOrder(i);
    if (game.Board[c][r] != RemovedCard && game.Board[c][r] != game.Board[column][row]) {
      return {c, r};
    }
  }
  ADD_FAILURE() << "no card of another picture than (" << column << ", " << row << ")";
  return {column, row};
}

GameState SideBySideDeal() {
  GameState game{};
  for (std::int32_t i = 0; i < BoardSize * BoardSize; ++i) {
    const auto [column, row] = ReadingOrder(i);
    game.Board[column][row] = i / 2;
  }
  return game;
}
