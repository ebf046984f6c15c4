// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/layout.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

bool operator==(const TRect& a, const TRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
void PrintTo(const TRect& r, std::ostream* out) {
  *out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

TEST(ComputeLayoutTest, DerivesCellSizeAndOriginFromOuterWidthTruncatingTowardZero) {
  struct Case {
    std::int32_t outerWidth, cellSize, origin, pitch;
  };
  for (const Case& c : std::vector<Case>{
           {1032, 92, 46, 104},
           {1024, 91, 45, 103},
           {760, 62, 31, 74},
           {208, 0, 0, 12},
           {192, 0, 0, 12},
           {191, -1, 0, 11},
           {173, -3, -1, 9},
           {0, -22, -11, -10},
           {-2000000000, -222222244, -111111122, -222222232},
       }) {
    const TBoardLayout layout = ComputeLayout(c.outerWidth);
    EXPECT_EQ(layout.CellSize, c.cellSize) << c.outerWidth;
    EXPECT_EQ(layout.OriginX, c.origin) << c.outerWidth;
    EXPECT_EQ(layout.OriginY, c.origin) << c.outerWidth;
    EXPECT_EQ(layout.CellPitch(), c.pitch) << c.outerWidth;
  }
}

TEST(ComputeLayoutTest, PlacesCardsCaptionsAndStacksAsAt1032Pixels) {
  const TBoardLayout layout = ComputeLayout(1032);
  EXPECT_EQ(layout.CardX(0), 50);
  EXPECT_EQ(layout.CardY(0), 50);
  EXPECT_EQ(layout.CardX(5), 570);
  EXPECT_EQ(layout.CardY(5), 570);

  const TRect outer = layout.CardFrame(layout.CardX(0), layout.CardY(0));
  EXPECT_EQ(outer, Rect(50, 50, 150, 150));
  const TRect inner = layout.PictureArea(layout.CardX(0), layout.CardY(0));
  EXPECT_EQ(inner, Rect(54, 54, 146, 146));
  EXPECT_EQ(layout.CardFrame(layout.CardX(5), layout.CardY(5)).Right, 670);

  EXPECT_EQ(layout.CaptionX(0), 716);
  EXPECT_EQ(layout.CaptionX(1), 820);
  EXPECT_EQ(layout.CaptionY(), 46);

  EXPECT_EQ(layout.StackCardX(0), 693);
  EXPECT_EQ(layout.StackCardX(1), 797);
  EXPECT_EQ(layout.CardFrame(layout.StackCardX(1), 0).Right, 897);
  const std::vector<std::int32_t> tops = {73, 96, 119, 142, 165, 188};
  for (std::int32_t j = 0; j < static_cast<std::int32_t>(tops.size()); ++j) {
    EXPECT_EQ(layout.StackCardY(j), tops[j]) << j;
  }
  EXPECT_EQ(layout.StackCardY(17), 464);
}

TEST(ComputeLayoutTest, StackStepFormsTheProductBeforeDividing) {
  const TBoardLayout layout = ComputeLayout(1024);
  ASSERT_EQ(layout.CellSize, 91);
  const std::vector<std::int32_t> offsets = {0, 22, 45, 68, 91, 113};
  for (std::int32_t j = 0; j < static_cast<std::int32_t>(offsets.size()); ++j) {
    EXPECT_EQ(layout.StackCardY(j) - layout.StackCardY(0), offsets[j]) << j;
  }
}

TEST(FitPictureTest, KeepsProportionsAndGivesTheOddPixelToBottomOrRight) {
  struct Case {
    std::int32_t cellSize, x, y, width, height;
    TRect expected;
  };
  for (const Case& c : std::vector<Case>{
           {92, 50, 50, 640, 480, Rect(54, 65, 146, 134)},
           {92, 50, 50, 480, 640, Rect(65, 54, 134, 146)},
           {92, 50, 50, 600, 400, Rect(54, 69, 146, 130)},
           {92, 50, 50, 300, 300, Rect(54, 54, 146, 146)},
           {92, 50, 50, 1, 1000, Rect(100, 54, 100, 146)},
           {91, 0, 0, 300, 200, Rect(4, 19, 95, 79)},
           // Negative corners truncate toward zero, not down.
           {92, -20, -20, 640, 480, Rect(-16, -4, 76, 64)},
           {92, -20, -20, 480, 640, Rect(-4, -16, 64, 76)},
           {0, 10, 10, 640, 480, Rect(14, 14, 14, 14)},
       }) {
    TBoardLayout layout;
    layout.CellSize = c.cellSize;
    const TRect got = FitPicture(layout, c.x, c.y, c.width, c.height);
    EXPECT_EQ(got, c.expected) << c.cellSize << " at " << c.x << "," << c.y << ": " << c.width
                               << "x" << c.height;
  }
}

} // namespace
