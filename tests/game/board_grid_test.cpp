// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/board_grid.h"

#include <gtest/gtest.h>
#include <vector>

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

} // namespace
