// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/turn.h"
#include "tests/view/board_surface.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Teal{0, 128, 128};
constexpr Rgb Red{255, 0, 0};
const char* const Captions[2] = {"Spieler 1", "Spieler 2"};

// A colour of its own for every picture index, none of them white, black, teal,
// red, yellow or gray.
Rgb TileColour(std::int32_t index) {
  return {10 * index + 5, 60 + 5 * index, 250 - 10 * index};
}

// What lies in a rectangle, by colour: glyphs are judged by colour only, never by shape.
struct BoxContents {
  int WhitePixels = 0, TealPixels = 0, YellowPixels = 0, GrayPixels = 0;
};

class BoardPaintingTest : public ::testing::Test {
protected:
  BoardPaintingTest() {
    for (std::int32_t i = 0; i < PairCount; ++i) {
      const Rgb c = TileColour(i);
      surface.SetTile(i, SolidTile(RGBColor(c.R, c.G, c.B), 16, 16));
    }
  }

  // Turns up two cells and resolves the turn.
  TurnOutcome Play(std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1) {
    UncoverCard(surface.Game, c0, r0);
    UncoverCard(surface.Game, c1, r1);
    return ResolveTurn(surface.Game);
  }

  // The box that TextOut fills behind a caption at 14 points.
  TRect CaptionBox(std::int32_t player) {
    TCanvas& canvas = surface.Canvas();
    canvas.Font.Size = 14;
    const std::int32_t x = surface.Layout.CaptionX(player);
    const std::int32_t y = surface.Layout.CaptionY();
    return Rect(x, y, x + canvas.TextWidth(Captions[player]),
                y + canvas.TextHeight(Captions[player]));
  }

  // The part of a caption's box above the first card of the stacks.
  TRect UncoveredCaptionBox(std::int32_t player) {
    TRect box = CaptionBox(player);
    box.Bottom = std::min(box.Bottom, surface.Layout.StackCardY(0));
    return box;
  }

  BoxContents Contents(const TRect& box) {
    BoxContents contents;
    for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
      for (std::int32_t x = box.Left; x < box.Right; ++x) {
        const Rgb c = ToRgb(surface.At(x, y));
        contents.WhitePixels += c == White;
        contents.TealPixels += c == Teal;
        contents.YellowPixels += c.R > 200 && c.G > 200 && c.B < 100;
        contents.GrayPixels +=
            std::abs(c.R - c.G) <= 16 && std::abs(c.G - c.B) <= 16 && c.R >= 96 && c.R <= 176;
      }
    }
    return contents;
  }

  ::testing::AssertionResult ShowsTile(std::int32_t x, std::int32_t y, std::int32_t index) {
    const Rgb expected = TileColour(index);
    const Rgb got = ToRgb(surface.At(x, y));
    if (got == expected) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << got.R << ","
                                         << got.G << "," << got.B << ", not tile " << index;
  }

  BoardSurface surface{1100, 768};
};

TEST_F(BoardPaintingTest, CaptionBackgroundFollowsTheDrawingBeforeIt) {
  auto paint = [](BoardSurface& s) { s.Paint(1032); };
  auto removeAll = [](BoardSurface& s) {
    for (std::int32_t p = 0; p < PairCount; ++p) {
      s.Game.PlayerStack[p % 2].Cards[s.Game.PlayerStack[p % 2].Count++] = p;
    }
    for (auto& column : s.Game.Board) {
      for (std::int32_t& cell : column) {
        cell = RemovedCard;
      }
    }
  };
  // The third press after a miss: both cards go face down, the captions are redrawn.
  auto miss = [](BoardSurface& s) {
    s.Game.OpenCount = 0;
    s.Game.CurrentPlayer = 1;
    DrawCardBack(s.View, 0, 0);
    DrawCardBack(s.View, 2, 0);
    DrawPlayerLabels(s.View);
  };
  auto upTwo = [](BoardSurface& s) {
    UncoverCard(s.Game, 0, 0);
    UncoverCard(s.Game, 2, 0);
  };
  struct Case {
    std::string name;
    std::function<void(BoardSurface&)> act;
    bool whiteBox;
  };
  for (const Case& c : std::vector<Case>{
           {"paint with one card up",
            [&](BoardSurface& s) {
              UncoverCard(s.Game, 3, 4);
              paint(s);
            },
            true},
           {"paint with two cards up",
            [&](BoardSurface& s) {
              upTwo(s);
              paint(s);
            },
            true},
           {"paint of a fresh deal", paint, false},
           {"paint of an empty board after a face",
            [&](BoardSurface& s) {
              removeAll(s);
              s.Canvas().Brush = TBrush{clWhite, bsSolid};
              paint(s);
            },
            true},
           {"paint of an empty board after a back",
            [&](BoardSurface& s) {
              removeAll(s);
              s.Canvas().Brush = TBrush{clRed, bsDiagCross};
              paint(s);
            },
            false},
           {"miss after a paint with the cards up",
            [&](BoardSurface& s) {
              upTwo(s);
              paint(s);
              miss(s);
            },
            true},
           {"miss after the cards were turned up by presses",
            [&](BoardSurface& s) {
              paint(s);
              upTwo(s);
              DrawCardFace(s.View, s.Layout.CardX(0), s.Layout.CardY(0), s.Game.Board[0][0]);
              DrawCardFace(s.View, s.Layout.CardX(2), s.Layout.CardY(0), s.Game.Board[2][0]);
              miss(s);
            },
            false},
       }) {
    SCOPED_TRACE(c.name);
    surface.Erase();
    surface.Game = SideBySideDeal();
    c.act(surface);
    for (std::int32_t p = 0; p < 2; ++p) {
      const BoxContents box = Contents(UncoveredCaptionBox(p));
      if (c.whiteBox) {
        EXPECT_GT(box.WhitePixels, 0) << Captions[p];
        EXPECT_EQ(box.TealPixels, 0) << Captions[p];
      } else {
        EXPECT_EQ(box.WhitePixels, 0) << Captions[p];
        EXPECT_GT(box.TealPixels, 0) << Captions[p];
      }
    }
  }
}

TEST_F(BoardPaintingTest, CaptionOfThePlayerToMoveIsYellowTheOtherGray) {
  for (const std::int32_t openCount : {0, 1}) {
    for (const std::int32_t player : {0, 1}) {
      SCOPED_TRACE("OpenCount " + std::to_string(openCount) + ", player " + std::to_string(player));
      surface.Erase();
      surface.Game = SideBySideDeal();
      if (openCount == 1) {
        UncoverCard(surface.Game, 5, 5);
      }
      surface.Game.CurrentPlayer = player;
      surface.Paint(1032);
      const BoxContents moving = Contents(UncoveredCaptionBox(player));
      const BoxContents waiting = Contents(UncoveredCaptionBox(1 - player));
      EXPECT_GT(moving.YellowPixels, 0);
      EXPECT_EQ(moving.GrayPixels, 0);
      EXPECT_GT(waiting.GrayPixels, 0);
      EXPECT_EQ(waiting.YellowPixels, 0);
    }
  }
}

TEST_F(BoardPaintingTest, LabelsSetTheFontSizeAndLeaveBrushAndFaceAlone) {
  surface.Layout = ComputeLayout(1032);
  TCanvas& canvas = surface.Canvas();
  canvas.Brush = TBrush{clRed, bsDiagCross};
  canvas.Font.Name = "TimesNewRoman";
  DrawPlayerLabels(surface.View);
  EXPECT_EQ(canvas.Font.Size, 14);
  EXPECT_EQ(canvas.Font.Name, "TimesNewRoman");
  EXPECT_EQ(canvas.Brush.Color, clRed);
  EXPECT_EQ(canvas.Brush.Style, bsDiagCross);
  EXPECT_EQ(canvas.Font.Color, clGray);
}

TEST_F(BoardPaintingTest, MidGameShowsBoardTurnAndBothStacks) {
  ASSERT_EQ(Play(0, 0, 1, 0), TurnOutcome::PairWon);
  ASSERT_EQ(Play(2, 0, 3, 0), TurnOutcome::PairWon);
  ASSERT_EQ(Play(4, 0, 5, 0), TurnOutcome::PairWon);
  ASSERT_EQ(Play(0, 1, 2, 1), TurnOutcome::Miss);
  ASSERT_EQ(Play(4, 1, 5, 1), TurnOutcome::PairWon);
  ASSERT_EQ(Play(0, 1, 1, 1), TurnOutcome::PairWon);
  UncoverCard(surface.Game, 3, 2);
  // A mark in the gap above the board: the paint clears nothing.
  surface.Canvas().Brush.Color = clYellow;
  surface.Canvas().FillRect(Rect(47, 47, 48, 48));

  surface.Paint(1032);

  const TBoardLayout& layout = surface.Layout;
  ASSERT_EQ(layout.CellSize, 92);
  ASSERT_EQ(layout.OriginX, 46);
  ASSERT_EQ(layout.OriginY, 46);
  EXPECT_EQ(ToRgb(surface.At(47, 47)), (Rgb{255, 255, 0}));
  for (std::int32_t row = 0; row < BoardSize; ++row) {
    for (std::int32_t column = 0; column < BoardSize; ++column) {
      SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
      const std::int32_t x = layout.CardX(column);
      const std::int32_t y = layout.CardY(row);
      EXPECT_EQ(ToRgb(surface.At(x - 2, y + 10)), Teal);
      if (surface.Game.Board[column][row] == RemovedCard) {
        EXPECT_EQ(ToRgb(surface.At(x, y)), Teal);
        EXPECT_EQ(ToRgb(surface.At(x + 50, y + 50)), Teal);
      } else if (column == 3 && row == 2) {
        EXPECT_EQ(ToRgb(surface.At(x, y)), Black);
        EXPECT_EQ(ToRgb(surface.At(x + 2, y + 2)), White);
        EXPECT_TRUE(ShowsTile(x + 4, y + 4, surface.Game.Board[3][2]));
        EXPECT_TRUE(ShowsTile(x + 95, y + 95, surface.Game.Board[3][2]));
      } else {
        EXPECT_EQ(ToRgb(surface.At(x + 2, y + 2)), Black);
        int red = 0;
        for (std::int32_t i = 0; i < 8; ++i) {
          red += ToRgb(surface.At(x + 40 + i, y + 40)) == Red;
        }
        EXPECT_GT(red, 0);
      }
    }
  }

  const std::vector<std::vector<std::int32_t>> stacks = {{0, 1, 2}, {5, 3}};
  for (std::int32_t p = 0; p < 2; ++p) {
    ASSERT_EQ(surface.Game.PlayerStack[p].Count, static_cast<std::int32_t>(stacks[p].size()));
    const std::int32_t x = layout.StackCardX(p);
    for (std::size_t j = 0; j < stacks[p].size(); ++j) {
      SCOPED_TRACE("player " + std::to_string(p) + ", card " + std::to_string(j));
      const std::int32_t y = layout.StackCardY(static_cast<std::int32_t>(j));
      EXPECT_EQ(ToRgb(surface.At(x, y)), Black);
      EXPECT_EQ(ToRgb(surface.At(x + 50, y)), Black);
      EXPECT_EQ(ToRgb(surface.At(x + 50, y + 2)), White);
      EXPECT_EQ(ToRgb(surface.At(x - 1, y + 10)), Teal);
      // The strip left visible by the next card; the last card shows whole.
      EXPECT_TRUE(ShowsTile(x + 50, y + 6, stacks[p][j]));
      const bool last = j + 1 == stacks[p].size();
      EXPECT_TRUE(ShowsTile(x + 50, y + (last ? 95 : 22), stacks[p][j]));
      if (!last) {
        EXPECT_EQ(ToRgb(surface.At(x + 50, y + 23)), Black) << "next card's outline";
      }
    }
  }
}

TEST_F(BoardPaintingTest, FirstStackCardCoversTheLowerPartOfTheCaption) {
  ASSERT_EQ(Play(0, 0, 1, 0), TurnOutcome::PairWon);
  UncoverCard(surface.Game, 4, 4);
  surface.Paint(560);

  const TBoardLayout& layout = surface.Layout;
  ASSERT_EQ(layout.CellSize, 40);
  const TRect box = CaptionBox(0);
  const std::int32_t top = layout.StackCardY(0);
  const std::int32_t areaRight = layout.StackCardX(0) + layout.CellSize + 4;
  ASSERT_GT(box.Bottom, top + 1) << "the caption reaches below the card's top";
  ASSERT_LT(box.Left, areaRight);
  EXPECT_GT(Contents(UncoveredCaptionBox(0)).WhitePixels, 0) << "the caption has a white box";
  for (std::int32_t y = top; y < box.Bottom; ++y) {
    for (std::int32_t x = box.Left; x < areaRight; ++x) {
      if (y == top) {
        ASSERT_EQ(ToRgb(surface.At(x, y)), Black) << x << "," << y;
      } else if (y < top + 4) {
        ASSERT_EQ(ToRgb(surface.At(x, y)), White) << x << "," << y;
      } else {
        ASSERT_TRUE(ShowsTile(x, y, 0));
      }
    }
  }
}

} // namespace
