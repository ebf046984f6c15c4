// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole turns on the real window: presses on the client area, the drawing they
// cause at once, and the repaints that follow.

#include "platform/testing/dialogs_testing.h"
#include "tests/app/app_fixture.h"

namespace {

using PlayTest = AppTest;
using Cell = std::pair<std::int32_t, std::int32_t>;

TEST_F(PlayTest, StartsWithTheShortfallBoxTilesAndAFreshBoard) {
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Kind, TMessageBoxKind::Message);
  EXPECT_EQ(boxes[0].Text, "Nur 0 von 18 Bildern gefunden");
  EXPECT_EQ(boxes[0].Caption, Application->Title());
  EXPECT_TRUE(boxes[0].BoardDealt) << "the pictures were loaded before the first deal";
  for (std::int32_t k = 0; k < PairCount; ++k) {
    EXPECT_EQ(form().Slots.Pictures[k], nullptr);
    EXPECT_NE(form().Slots.FallbackTiles[k], nullptr);
  }
  EXPECT_EQ(form().Layout.CellSize, (form().Width() - 200) / 9);
  for (std::int32_t c = 0; c < BoardSize; ++c) {
    for (std::int32_t r = 0; r < BoardSize; ++r) {
      EXPECT_EQ(CellShows(c, r), Shown::Back);
    }
  }
  EXPECT_GT(CaptionPixels(0, clYellow), 0);
  EXPECT_EQ(CaptionPixels(1, clYellow), 0);
  EXPECT_GT(CaptionPixels(1, clGray), 0);
  EXPECT_EQ(CaptionPixels(0, clWhite), 0);
}

TEST_F(PlayTest, AWholeGameEndsWithAnEmptyBoardAndEighteenStackedPairs) {
  for (std::int32_t won = 0; won < PairCount; ++won) {
    SCOPED_TRACE(won);
    const Cell first = FirstCardOnBoard(form().Game);
    const Cell second = PartnerOf(form().Game, first.first, first.second);
    PressCell(first.first, first.second);
    EXPECT_EQ(CellShows(first.first, first.second), Shown::Face);
    PressCell(second.first, second.second);
    EXPECT_EQ(CellShows(second.first, second.second), Shown::Face);
    ProcessMessages();
    PressMouse(form(), mbLeft, {}, 0, 0); // resolves wherever it lands
    // The won pair stays face up until the repaint the press asked for.
    EXPECT_EQ(CellShows(first.first, first.second), Shown::Face);
    ProcessMessages();
    EXPECT_EQ(CellShows(first.first, first.second), Shown::Background);
    EXPECT_EQ(CellShows(second.first, second.second), Shown::Background);
    ASSERT_EQ(form().Game.PlayerStack[0].Count, won + 1);
    EXPECT_EQ(form().Game.CurrentPlayer, 0);
  }
  for (std::int32_t c = 0; c < BoardSize; ++c) {
    for (std::int32_t r = 0; r < BoardSize; ++r) {
      EXPECT_EQ(CellShows(c, r), Shown::Background);
    }
  }
  // The newest pair shows whole at the bottom of the stack, each earlier one a strip.
  const std::int32_t x = form().Layout.StackCardX(0);
  EXPECT_EQ(canvas().Pixel(x, form().Layout.StackCardY(PairCount - 1)), clBlack);
  EXPECT_EQ(
      canvas().Pixel(x + 2, form().Layout.StackCardY(PairCount - 1) + form().Layout.CellSize + 5),
      clWhite);
  EXPECT_EQ(canvas().Pixel(x, form().Layout.StackCardY(PairCount - 1) + form().Layout.CellSize + 8),
            clTeal);
  EXPECT_EQ(canvas().Pixel(x, form().Layout.StackCardY(0)), clBlack);
  EXPECT_EQ(canvas().Pixel(form().Layout.StackCardX(1), form().Layout.StackCardY(PairCount - 1)),
            clTeal);
  // After the last pair the brush was the face's: the captions stand on white boxes.
  EXPECT_GT(CaptionPixels(0, clYellow), 0);
  EXPECT_GT(CaptionPixels(1, clWhite), 0);

  const GameState before = form().Game;
  PressCell(2, 2);
  DoubleClick(form(), mbLeft, 0, 0);
  EXPECT_EQ(form().Game.OpenCount, 0);
  EXPECT_EQ(form().Game.PlayerStack[0].Count, before.PlayerStack[0].Count);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(PlayTest, AMissTurnsBothCardsAndTheCaptionsAtOnceWithoutARepaint) {
  const auto [a, b] = NoPair();
  PressCell(a.first, a.second);
  PressCell(b.first, b.second);
  ProcessMessages();
  EXPECT_EQ(CellShows(a.first, a.second), Shown::Face);
  PressMouse(form(), mbLeft, {}, 0, 0);
  // Checked before any message runs: this is what the press drew itself.
  EXPECT_EQ(CellShows(a.first, a.second), Shown::Back);
  EXPECT_EQ(CellShows(b.first, b.second), Shown::Back);
  EXPECT_EQ(form().Game.CurrentPlayer, 1);
  EXPECT_EQ(CaptionPixels(0, clYellow), 0);
  EXPECT_GT(CaptionPixels(0, clGray), 0);
  EXPECT_GT(CaptionPixels(1, clYellow), 0);
  EXPECT_EQ(CaptionPixels(1, clGray), 0);
  // The captions come after the two backs, with their hatched brush: no box
  // behind them, although the last face drew with a white one.
  EXPECT_EQ(CaptionPixels(0, clWhite), 0);
  EXPECT_EQ(CaptionPixels(1, clWhite), 0);
  EXPECT_EQ(form().Game.PlayerStack[0].Count + form().Game.PlayerStack[1].Count, 0);
}

TEST_F(PlayTest, APressBeforeThePaintAfterAWidthChangeUsesTheOldLayout) {
  const TBoardLayout old = form().Layout;
  SetOuterSize(form(), 600, 450);
  EXPECT_EQ(form().Width(), 600);
  EXPECT_EQ(form().Layout.CellSize, old.CellSize); // no paint yet
  const std::int32_t half = (old.CellSize + 8) / 2;
  PressMouse(form(), mbLeft, {}, old.CardX(5) + half, old.CardY(4) + half);
  ASSERT_EQ(form().Game.OpenCount, 1);
  EXPECT_EQ(form().Game.OpenColumn[0], 5);
  EXPECT_EQ(form().Game.OpenRow[0], 4);

  ProcessMessages();
  EXPECT_EQ(form().Layout.CellSize, (600 - 200) / 9);
  EXPECT_EQ(CellShows(5, 4), Shown::Face);
  EXPECT_EQ(CellShows(4, 4), Shown::Back);
  // Right of the new, smaller board: background, freshly erased.
  EXPECT_EQ(canvas().Pixel(old.CardX(5) + half, old.CardY(4) + half), clTeal);
  // With a card up, the repaint writes the captions on white boxes.
  EXPECT_GT(CaptionPixels(0, clWhite), 0);
}

TEST_F(PlayTest, DoubleClicksCountAsTwoPresses) {
  // Cards a and b are no pair; c is a third face-down card.
  const auto [a, b] = NoPair();
  Cell c{-1, -1};
  for (std::int32_t i = 0; i < BoardSize * BoardSize && c.first < 0; ++i) {
    const Cell cell{i % BoardSize, i / BoardSize};
    if (cell != a && cell != b) {
      c = cell;
    }
  }
  const struct {
    const char* state;
    std::vector<Cell> before;
    Cell target;
    std::int32_t openCount;
    std::int32_t player;
    Cell firstOpen;
  } cases[] = {
      // The first press uncovers a, the second hits the face-up card and is ignored.
      {"state 0", {}, a, 1, 0, a},
      // The first press uncovers b, the second resolves the miss.
      {"state 1", {a}, b, 0, 1, {}},
      // The first press resolves the miss, the second uncovers c.
      {"state 2", {a, b}, c, 1, 1, c},
  };
  const GameState deal = form().Game;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    ClickMenuItem(*form().neu1);
    ProcessMessages();
    // a, b and c belong to the first deal: it comes back after each new one.
    form().Game = deal;
    for (const Cell& cell : k.before) {
      PressCell(cell.first, cell.second);
    }
    const std::int32_t half = (form().Layout.CellSize + 8) / 2;
    DoubleClick(form(), mbLeft, form().Layout.CardX(k.target.first) + half,
                form().Layout.CardY(k.target.second) + half);
    EXPECT_EQ(form().Game.OpenCount, k.openCount);
    EXPECT_EQ(form().Game.CurrentPlayer, k.player);
    if (k.openCount > 0) {
      EXPECT_EQ(Cell(form().Game.OpenColumn[0], form().Game.OpenRow[0]), k.firstOpen);
      EXPECT_EQ(CellShows(k.firstOpen.first, k.firstOpen.second), Shown::Face);
    }
  }
}

TEST_F(PlayTest, EveryButtonAndModifierPressesAlike) {
  const struct {
    TMouseButton button;
    TShiftState shift;
  } cases[] = {{mbRight, {}}, {mbMiddle, {}}, {mbLeft, {ssShift}}, {mbRight, {ssCtrl, ssAlt}}};
  std::int32_t column = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(column);
    ClickMenuItem(*form().neu1);
    ProcessMessages();
    const std::int32_t half = (form().Layout.CellSize + 8) / 2;
    PressMouse(form(), k.button, k.shift, form().Layout.CardX(column) + half,
               form().Layout.CardY(1) + half);
    ASSERT_EQ(form().Game.OpenCount, 1);
    EXPECT_EQ(Cell(form().Game.OpenColumn[0], form().Game.OpenRow[0]), Cell(column, 1));
    EXPECT_EQ(CellShows(column, 1), Shown::Face);
    ++column;
  }
}

TEST_F(PlayTest, NeuDealsAFreshGameWithThePicturesKept) {
  const Cell first{0, 0};
  const Cell second = PartnerOf(form().Game, 0, 0);
  PressCell(first.first, first.second);
  PressCell(second.first, second.second);
  PressMouse(form(), mbLeft, {}, 0, 0);
  ProcessMessages();
  ASSERT_EQ(form().Game.PlayerStack[0].Count, 1);
  const Cell next = FirstCardOnBoard(form().Game);
  PressCell(next.first, next.second);
  ASSERT_EQ(form().Game.OpenCount, 1);
  TBitmap* tile = form().Slots.FallbackTiles[7];

  ClickMenuItem(*form().neu1);
  EXPECT_EQ(form().Game.OpenCount, 0);
  EXPECT_EQ(form().Game.PlayerStack[0].Count, 0);
  ProcessMessages();
  for (std::int32_t c = 0; c < BoardSize; ++c) {
    for (std::int32_t r = 0; r < BoardSize; ++r) {
      EXPECT_EQ(CellShows(c, r), Shown::Back);
    }
  }
  EXPECT_EQ(canvas().Pixel(form().Layout.StackCardX(0), form().Layout.StackCardY(0)), clTeal);
  EXPECT_GT(CaptionPixels(0, clYellow), 0);
  EXPECT_EQ(CaptionPixels(0, clWhite), 0);
  EXPECT_EQ(form().Slots.FallbackTiles[7], tile);
  EXPECT_EQ(boxes.size(), 1u);
}

} // namespace
