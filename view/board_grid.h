// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/game_state.h"

#include <cstdint>
#include <optional>

// The board's grid in pixels of the window's client area. Each grid column is
// a gap followed by a card, and a card is its picture area inside a border;
// grid rows are laid out the same way downward. The values are those of the
// last paint; pressing and drawing between paints use them unchanged.

// Pixels between a card and the grid line left of it (or above it).
constexpr std::int32_t CardGap = 4;
// Width of the border around a card's picture area: a card is CellSize + 2 * CardBorder square.
constexpr std::int32_t CardBorder = 4;

struct TBoardGrid {
  std::int32_t CellSize = 0; // edge of a card's picture area
  std::int32_t OriginX = 0;  // left edge of grid column 0
  std::int32_t OriginY = 0;  // top edge of grid row 0

  // Edge of a whole card, border included.
  std::int32_t CardSize() const { return CellSize + 2 * CardBorder; }
  // Width of a grid column and height of a grid row: the gap, then the card.
  std::int32_t CellPitch() const { return CardGap + CardSize(); }
  // Left edge of grid column n (any n, also the columns right of the board).
  std::int32_t ColumnX(std::int32_t n) const { return OriginX + n * CellPitch(); }
  // Top-left corner of the card of a board cell.
  std::int32_t CardX(std::int32_t column) const { return ColumnX(column) + CardGap; }
  std::int32_t CardY(std::int32_t row) const { return OriginY + row * CellPitch() + CardGap; }
};

// The board cell whose band (the gap left of and above its card, then the
// card) holds client pixel (X, Y), or none beside the board. A CellPitch of 0
// or less holds no cell.
std::optional<TBoardCell> PickCell(const TBoardGrid& grid, std::int32_t X, std::int32_t Y);
