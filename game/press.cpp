// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/press.h"

bool PickCell(const GameState& game, const TBoardGrid& grid, std::int32_t X, std::int32_t Y,
              std::int32_t& column, std::int32_t& row) {
  const std::int32_t pitch = grid.CellPitch();
  if (pitch <= 0) {
    return false;
  }
  // Widened so that presses far off a large negative origin cannot overflow.
  const std::int64_t dx = std::int64_t{X} - grid.OriginX;
  const std::int64_t dy = std::int64_t{Y} - grid.OriginY;
  if (dx < 0 || dy < 0) {
    return false;
  }
  const std::int64_t c = dx / pitch;
  const std::int64_t r = dy / pitch;
  if (c >= BoardSize || r >= BoardSize) {
    return false;
  }
  column = static_cast<std::int32_t>(c);
  row = static_cast<std::int32_t>(r);
  return CanUncover(game, column, row);
}

TPressDecision DecidePress(GameState& game, const TBoardGrid& grid, std::int32_t X,
                           std::int32_t Y) {
  if (game.OpenCount == 2) {
    return {.Effect = PressEffect::Resolved, .Outcome = ResolveTurn(game)};
  }
  std::int32_t column;
  std::int32_t row;
  if (!PickCell(game, grid, X, Y, column, row)) {
    return {};
  }
  return {.Effect = PressEffect::FaceUp, .Column = column, .Row = row};
}
