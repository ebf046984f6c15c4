// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/board_grid.h"

std::optional<TBoardCell> PickCell(const TBoardGrid& grid, std::int32_t X, std::int32_t Y) {
  const std::int32_t pitch = grid.CellPitch();
  if (pitch <= 0) {
    return std::nullopt;
  }
  // Widened so that presses far off a large negative origin cannot overflow.
  const std::int64_t dx = std::int64_t{X} - grid.OriginX;
  const std::int64_t dy = std::int64_t{Y} - grid.OriginY;
  if (dx < 0 || dy < 0) {
    return std::nullopt;
  }
  const std::int64_t column = dx / pitch;
  const std::int64_t row = dy / pitch;
  if (column >= BoardSize || row >= BoardSize) {
    return std::nullopt;
  }
  return TBoardCell{static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)};
}
