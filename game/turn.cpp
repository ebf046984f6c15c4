// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/turn.h"

bool CanUncover(const GameState& game, std::int32_t column, std::int32_t row) {
  if (column > BoardSize - 1 || row > BoardSize - 1) {
    return false;
  }
  if (game.Board[column][row] == RemovedCard) {
    return false;
  }
  if (game.OpenCount == 1 && column == game.OpenColumn[0] && row == game.OpenRow[0]) {
    return false;
  }
  return true;
}

void UncoverCard(GameState& game, std::int32_t column, std::int32_t row) {
  game.OpenColumn[game.OpenCount] = column;
  game.OpenRow[game.OpenCount] = row;
  ++game.OpenCount;
}

TurnOutcome ResolveTurn(GameState& game) {
  const std::int32_t p = game.Board[game.OpenColumn[0]][game.OpenRow[0]];
  const std::int32_t q = game.Board[game.OpenColumn[1]][game.OpenRow[1]];
  game.OpenCount = 0;
  if (p == q) {
    TPlayerStack& stack = game.PlayerStack[game.CurrentPlayer];
    stack.Cards[stack.Count] = p;
    ++stack.Count;
    game.Board[game.OpenColumn[0]][game.OpenRow[0]] = RemovedCard;
    game.Board[game.OpenColumn[1]][game.OpenRow[1]] = RemovedCard;
    return TurnOutcome::PairWon;
  }
  game.CurrentPlayer = game.CurrentPlayer == 0 ? 1 : 0;
  return TurnOutcome::Miss;
}
