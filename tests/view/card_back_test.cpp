#include "tests/view/board_surface.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Teal{0, 128, 128};

class CardBackTest : public ::testing::Test {
protected:
  // Lays the board out for an outer width and draws the card of one cell face down.
  TRect DrawBack(std::int32_t outerWidth, std::int32_t column, std::int32_t row) {
    surface.Layout = ComputeLayout(outerWidth);
    DrawCardBack(surface.View, column, row);
    const std::int32_t x = surface.Layout.CardX(column);
    const std::int32_t y = surface.Layout.CardY(row);
    return surface.Layout.CardFrame(x, y);
  }

  BoardSurface surface{1100, 800};
};

// The hatch phase (a, b) for which the red pixels of rect are exactly those with
// (x + y) mod 8 == a or (x - y) mod 8 == b; nothing when no phase fits.
std::optional<std::pair<int, int>> HatchPhase(BoardSurface& surface, const TRect& rect) {
  for (int a = 0; a < 8; ++a) {
    for (int b = 0; b < 8; ++b) {
      bool fits = true;
      for (int y = rect.Top; fits && y < rect.Bottom; ++y) {
        for (int x = rect.Left; fits && x < rect.Right; ++x) {
          const bool line = (x + y) % 8 == a || ((x - y) % 8 + 8) % 8 == b;
          fits = ToRgb(surface.At(x, y)) == (line ? Red : Black);
        }
      }
      if (fits) {
        return std::make_pair(a, b);
      }
    }
  }
  return std::nullopt;
}

TEST_F(CardBackTest, IsABlackSquareWithAFourPixelBorder) {
  const TRect frame = DrawBack(1032, 0, 0);
  ASSERT_EQ(frame.Left, 50);
  ASSERT_EQ(frame.Right, 150);
  for (std::int32_t y = frame.Top; y < frame.Bottom; ++y) {
    for (std::int32_t x = frame.Left; x < frame.Right; ++x) {
      const bool border =
          x < frame.Left + 4 || x >= frame.Right - 4 || y < frame.Top + 4 || y >= frame.Bottom - 4;
      if (border) {
        ASSERT_EQ(ToRgb(surface.At(x, y)), Black) << x << "," << y;
      }
    }
  }
  // Only the card is drawn: the gap around it keeps the window background.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{49, 49}, {150, 100}, {100, 150}}) {
    EXPECT_EQ(ToRgb(surface.At(x, y)), Teal) << x << "," << y;
  }
  EXPECT_EQ(surface.Canvas().Brush.Color, clRed);
  EXPECT_EQ(surface.Canvas().Brush.Style, bsDiagCross);
}

TEST_F(CardBackTest, HatchIsRedOnBlackInOnePhaseAnchoredAtTheSurfaceOrigin) {
  // A pitch of 103 is not a multiple of the hatch spacing, so the cards see the
  // pattern at different offsets from their own corners.
  std::optional<std::pair<int, int>> first;
  for (const auto& [column, row] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 3}}) {
    DrawBack(1024, column, row);
    const std::int32_t x = surface.Layout.CardX(column);
    const std::int32_t y = surface.Layout.CardY(row);
    const std::optional<std::pair<int, int>> phase =
        HatchPhase(surface, surface.Layout.PictureArea(x, y));
    ASSERT_TRUE(phase.has_value()) << "cell " << column << "," << row;
    if (!first) {
      first = phase;
    }
    EXPECT_EQ(*phase, *first) << "cell " << column << "," << row;
  }
}

TEST_F(CardBackTest, RemovedCellDrawsNothingAndKeepsTheBrush) {
  surface.Game.Board[3][2] = RemovedCard;
  surface.Canvas().Brush = TBrush{clYellow, bsSolid};
  surface.Canvas().Pen.Color = clGray;
  const TRect frame = DrawBack(1032, 3, 2);
  for (std::int32_t y = frame.Top; y < frame.Bottom; ++y) {
    for (std::int32_t x = frame.Left; x < frame.Right; ++x) {
      ASSERT_EQ(ToRgb(surface.At(x, y)), Teal) << x << "," << y;
    }
  }
  EXPECT_EQ(surface.Canvas().Brush.Color, clYellow);
  EXPECT_EQ(surface.Canvas().Brush.Style, bsSolid);
  EXPECT_EQ(surface.Canvas().Pen.Color, clGray);
}

TEST_F(CardBackTest, AtCellSizeZeroIsAnEightPixelBlackSquare) {
  const TRect frame = DrawBack(200, 1, 1);
  ASSERT_EQ(surface.Layout.CellSize, 0);
  ASSERT_EQ(frame.Right - frame.Left, 8);
  for (std::int32_t y = frame.Top - 1; y <= frame.Bottom; ++y) {
    for (std::int32_t x = frame.Left - 1; x <= frame.Right; ++x) {
      const bool inside = x >= frame.Left && x < frame.Right && y >= frame.Top && y < frame.Bottom;
      EXPECT_EQ(ToRgb(surface.At(x, y)), inside ? Black : Teal) << x << "," << y;
    }
  }
}

} // namespace
