// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/press.h"

TPressDecision DecidePress(GameState& game, std::optional<TBoardCell> cell) {
  if (game.OpenCount == 2) {
    return {.Effect = PressEffect::Resolved, .Outcome = ResolveTurn(game)};
  }
  if (!cell || !CanUncover(game, cell->Column, cell->Row)) {
    return {};
  }
  return {.Effect = PressEffect::FaceUp, .Column = cell->Column, .Row = cell->Row};
}
