#pragma once

#include "platform/graphics.h"

#include <cstdint>

// Where everything lies on the window, from its outer width alone. All
// divisions truncate toward zero, negative values included.
struct TBoardLayout {
  std::int32_t CellSize = 0; // edge of a card's picture area; a card is CellSize + 8 square
  std::int32_t OriginX = 0;  // left edge of grid column 0
  std::int32_t OriginY = 0;  // top edge of grid row 0

  // One grid column or row: a 4-pixel gap, then the card.
  std::int32_t CellPitch() const { return CellSize + 12; }
  // Top-left corner of the card of a board cell.
  std::int32_t CardX(std::int32_t column) const { return OriginX + column * CellPitch() + 4; }
  std::int32_t CardY(std::int32_t row) const { return OriginY + row * CellPitch() + 4; }
  // Top-left corner of a player's caption text.
  std::int32_t CaptionX(std::int32_t player) const {
    return OriginX + (6 + player) * CellPitch() + CellSize / 2;
  }
  std::int32_t CaptionY() const { return OriginY; }
  // Top-left corner of won pair j of a player's stack.
  std::int32_t StackCardX(std::int32_t player) const {
    return OriginX + (6 + player) * CellPitch() + CellSize / 4;
  }
  std::int32_t StackCardY(std::int32_t j) const {
    return OriginY + 4 + CellSize / 4 + (j * CellSize) / 4;
  }
  // A card with its corner at (x, y): the white frame, and the square picture area inside it.
  TRect CardFrame(std::int32_t x, std::int32_t y) const {
    return Rect(x, y, x + CellSize + 8, y + CellSize + 8);
  }
  TRect PictureArea(std::int32_t x, std::int32_t y) const {
    return Rect(x + 4, y + 4, x + CellSize + 4, y + CellSize + 4);
  }
};

// CellSize = (outerWidth - 200) / 9, OriginX = OriginY = CellSize / 2.
TBoardLayout ComputeLayout(std::int32_t outerWidth);

// Expects width > 0 and height > 0. The rectangle in the picture area of the card
// at (x, y) that a width x height picture fills with its proportions kept: the
// full width for a wider picture, else the full height, centred, any odd pixel
// of the free space going to the bottom or right margin.
TRect FitPicture(const TBoardLayout& layout, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height);
