// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/game_state.h"
#include "platform/rect.h"
#include "view/board_grid.h"

#include <cstdint>

// Where everything lies on the window, from its outer width alone: the board's
// grid, and in the two grid columns right of the board each player's caption
// and below it the stack of that player's won pairs. All divisions truncate
// toward zero, negative values included.

// CellSize = (outer width - LayoutReserve) / LayoutCells.
constexpr std::int32_t LayoutReserve = 200;
constexpr std::int32_t LayoutCells = 9;
// A stack is shifted in parts of CellSize / StackShiftDivisor: it stands one
// part right of its grid column's edge, its first card one part below the top
// of the board's cards, and each later card about one part below the one before.
constexpr std::int32_t StackShiftDivisor = 4;

struct TBoardLayout : TBoardGrid {
  // Top-left corner of a player's caption text; player 0 in the grid column
  // right of the board, player 1 in the next.
  std::int32_t CaptionX(std::int32_t player) const {
    return ColumnX(BoardSize + player) + CellSize / 2;
  }
  std::int32_t CaptionY() const { return OriginY; }
  // Top-left corner of won pair j of a player's stack, in the player's caption column.
  std::int32_t StackCardX(std::int32_t player) const {
    return ColumnX(BoardSize + player) + CellSize / StackShiftDivisor;
  }
  std::int32_t StackCardY(std::int32_t j) const {
    return OriginY + CardGap + CellSize / StackShiftDivisor + (j * CellSize) / StackShiftDivisor;
  }
  // A card with its corner at (x, y): the whole card, and the square picture area inside its
  // border.
  TRect CardFrame(std::int32_t x, std::int32_t y) const {
    return Rect(x, y, x + CardSize(), y + CardSize());
  }
  TRect PictureArea(std::int32_t x, std::int32_t y) const {
    return Rect(x + CardBorder, y + CardBorder, x + CardBorder + CellSize,
                y + CardBorder + CellSize);
  }
};

// CellSize = (outerWidth - LayoutReserve) / LayoutCells, OriginX = OriginY = CellSize / 2.
TBoardLayout ComputeLayout(std::int32_t outerWidth);

// The bottom edges (exclusive) of the board's last row and of the tallest stack,
// all pairs won by one player.
std::int64_t BoardBottom(const TBoardLayout& layout);
std::int64_t TallestStackBottom(const TBoardLayout& layout);

// The width that makes the whole board fit a client area clientHeight pixels
// high: outerWidth, or the largest outer width whose layout has the board and the
// tallest stack end inside that height, whichever is less. Expects clientHeight >= 0.
std::int32_t FittedWidth(std::int32_t outerWidth, std::int32_t clientHeight);

// The layout under --fit: that of FittedWidth(outerWidth, clientHeight), shifted
// right by half the width it leaves unused (truncated), board, captions and
// stacks alike. Expects clientHeight >= 0. A window high enough gets
// ComputeLayout(outerWidth) as it is.
TBoardLayout ComputeFittedLayout(std::int32_t outerWidth, std::int32_t clientHeight);

// Expects width > 0 and height > 0. The rectangle in the picture area of the card
// at (x, y) that a width x height picture fills with its proportions kept: the
// full width for a wider picture, else the full height, centred, any odd pixel
// of the free space going to the bottom or right margin.
TRect FitPicture(const TBoardLayout& layout, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height);
