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

// The layout under --fit on common screens, the window maximised under openbox
// (a title bar and a menu bar of 19 pixels each above the client area), and the
// form's own 760 x 602 restored (a client area 558 pixels high there), with the
// client heights as measured: the board ends inside the client area, and the
// next wider layout would not fit.
TEST(FittedWidthTest, GivesTheLayoutWhoseBoardEndsInsideTheClientArea) {
  struct Case {
    const char* screen;
    std::int32_t outerWidth, clientHeight;
    std::int32_t width, cellSize, origin, boardBottom, stackBottom;
  };
  for (const Case& c : std::vector<Case>{
           {"1920 x 1080", 1920, 1042, 1549, 149, 74, 1040, 905},
           {"1366 x 768", 1366, 730, 1117, 101, 50, 728, 617},
           {"2560 x 1440", 2560, 1402, 2044, 204, 102, 1398, 1236},
           {"3840 x 2160", 3840, 2122, 3043, 315, 157, 2119, 1900},
           {"1920 x 1200 (16:10)", 1920, 1162, 1711, 167, 83, 1157, 1012},
           {"760 x 602 restored", 760, 558, 760, 62, 31, 475, 383},
       }) {
    SCOPED_TRACE(c.screen);
    const std::int32_t width = FittedWidth(c.outerWidth, c.clientHeight);
    EXPECT_EQ(width, c.width);
    const TBoardLayout layout = ComputeLayout(width);
    EXPECT_EQ(layout.CellSize, c.cellSize);
    EXPECT_EQ(layout.OriginX, c.origin);
    EXPECT_EQ(layout.OriginY, c.origin);
    EXPECT_EQ(BoardBottom(layout), c.boardBottom);
    EXPECT_EQ(TallestStackBottom(layout), c.stackBottom);
    // The widest: one pixel more is the next cell, whose board runs past the edge.
    if (width < c.outerWidth) {
      EXPECT_GT(BoardBottom(ComputeLayout(width + 1)), c.clientHeight);
    }
  }
}

// A window high enough keeps its own width; the client heights at which the
// cell steps down, and windows too low or too narrow for any card.
TEST(FittedWidthTest, KeepsTheWidthOfAHighEnoughWindowAndStepsAtTheEdges) {
  struct Case {
    std::int32_t outerWidth, clientHeight, width;
  };
  for (const Case& c : std::vector<Case>{
           {1032, 670, 1032},  // board bottom 46 + 6 x 104 = 670: ends exactly at the edge
           {1032, 669, 1027},  // one pixel less: cell 91, at its widest width
           {1024, 663, 1024},  // cell 91: 45 + 6 x 103
           {1024, 662, 1018},  // cell 90: 45 + 6 x 102 = 657
           {760, 100000, 760}, // far higher than needed
           {208, 72, 208},     // cell 0: the board of 8 x 8 cards ends at 72
           {208, 71, 191},     // cell -1
           {191, 0, 92},       // down to cell -12: pitch 0, the board ends at -6
           {173, 0, 92},
           {0, 500, 0}, // narrower than any board: the width as it is
       }) {
    EXPECT_EQ(FittedWidth(c.outerWidth, c.clientHeight), c.width)
        << c.outerWidth << " x " << c.clientHeight;
  }
}

} // namespace

// Under --fit the fitted layout stands in the middle of the width it leaves
// unused, every part of it shifted alike; a window high enough shows the plain
// layout of its width.
TEST(ComputeFittedLayoutTest, ShiftsTheFittedLayoutRightByHalfTheUnusedWidth) {
  struct Case {
    const char* window;
    std::int32_t outerWidth, clientHeight;
    std::int32_t shift;
  };
  for (const Case& c : std::vector<Case>{
           {"1920 x 1080 maximised", 1920, 1042, 185}, // 371 unused: the odd pixel stays right
           {"1366 x 768 maximised", 1366, 730, 124},
           {"2560 x 1440 maximised", 2560, 1402, 258},
           {"one pixel too low", 1032, 669, 2}, // fitted 1027
           {"exactly high enough", 1032, 670, 0},
           {"760 x 602 restored", 760, 558, 0},
       }) {
    SCOPED_TRACE(c.window);
    const TBoardLayout plain = ComputeLayout(FittedWidth(c.outerWidth, c.clientHeight));
    const TBoardLayout fitted = ComputeFittedLayout(c.outerWidth, c.clientHeight);
    EXPECT_EQ(fitted.CellSize, plain.CellSize);
    EXPECT_EQ(fitted.OriginY, plain.OriginY);
    EXPECT_EQ(fitted.OriginX, plain.OriginX + c.shift);
    for (std::int32_t n = 0; n < BoardSize; ++n) {
      EXPECT_EQ(fitted.CardX(n), plain.CardX(n) + c.shift);
      EXPECT_EQ(fitted.CardY(n), plain.CardY(n));
    }
    for (std::int32_t player = 0; player < 2; ++player) {
      EXPECT_EQ(fitted.CaptionX(player), plain.CaptionX(player) + c.shift);
      EXPECT_EQ(fitted.StackCardX(player), plain.StackCardX(player) + c.shift);
    }
    if (c.shift == 0) {
      const TBoardLayout own = ComputeLayout(c.outerWidth);
      EXPECT_EQ(fitted.CellSize, own.CellSize);
      EXPECT_EQ(fitted.OriginX, own.OriginX);
    }
  }
}
