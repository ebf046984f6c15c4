// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/board_grid.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

void PrintTo(const TBoardCell& cell, std::ostream* out) {
  *out << "(" << cell.Column << ", " << cell.Row << ")";
}

namespace {

TEST(BoardGridTest, CardsLieOneGapIntoBandsOfOnePitch) {
  struct Case {
    const char* name;
    TBoardGrid grid;
    std::int32_t pitch, cardSize;
    std::int32_t column, cardX;
    std::int32_t row, cardY;
  };
  for (const Case& c : std::vector<Case>{
           {"outer width 1032", {92, 46, 46}, 104, 100, 5, 570, 0, 50},
           {"outer width 1024", {91, 45, 45}, 103, 99, 3, 358, 2, 255},
           {"CellSize 0", {0, 0, 0}, 12, 8, 5, 64, 1, 16},
           {"outer width 173", {-3, -1, -1}, 9, 5, 1, 12, 2, 21},
           {"origin apart from the cell size", {92, 10, 300}, 104, 100, 1, 118, 1, 408},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.grid.CellPitch(), c.pitch);
    EXPECT_EQ(c.grid.CardSize(), c.cardSize);
    EXPECT_EQ(c.grid.CardX(c.column), c.cardX);
    EXPECT_EQ(c.grid.CardY(c.row), c.cardY);
    EXPECT_EQ(c.grid.ColumnX(c.column), c.cardX - 4) << "the gap lies left of the card";
  }
}

// Outer width 1032: CellSize 92, origin 46, pitch 104.
TEST(PickCellTest, MapsWholePitchBandsAndRejectsEverythingOutside) {
  const TBoardGrid grid{92, 46, 46};
  struct Case {
    std::int32_t x, y;
    std::optional<TBoardCell> cell;
  };
  const std::vector<Case> cases = {
      {46, 46, TBoardCell{0, 0}},   // the gap left of and above card (0, 0)
      {49, 49, TBoardCell{0, 0}},   // last gap pixel
      {149, 149, TBoardCell{0, 0}}, // last card pixel
      {150, 46, TBoardCell{1, 0}},  // first pixel of the next band
      {160, 260, TBoardCell{1, 2}},    {669, 669, TBoardCell{5, 5}}, // last pixel of the board
      {45, 100, std::nullopt},  // left of the origin: no truncation into column 0
      {100, 45, std::nullopt},  // above the origin
      {-57, 100, std::nullopt}, // a whole pitch left
      {670, 100, std::nullopt}, // right of the board
      {100, 670, std::nullopt}, // below the board
      {2147483647, 100, std::nullopt}, {-2147483647 - 1, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PickCell(grid, c.x, c.y), c.cell) << c.x << "," << c.y;
  }
}

TEST(PickCellTest, NeedsAPositivePitch) {
  for (const std::int32_t cellSize : {-12, -13, -1000}) {
    const TBoardGrid flat{cellSize, cellSize / 2, cellSize / 2};
    EXPECT_EQ(PickCell(flat, 0, 0), std::nullopt) << cellSize;
    EXPECT_EQ(PickCell(flat, 100, 100), std::nullopt) << cellSize;
  }
  // Outer width 173: CellSize -3, origin -1, pitch 9 still maps presses.
  const TBoardGrid tiny{-3, -1, -1};
  EXPECT_EQ(PickCell(tiny, 8, 17), (TBoardCell{1, 2}));
}

} // namespace
