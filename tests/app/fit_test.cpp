// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The layout fitted to the window's height (--fit) on the real window: a window
// high enough shows exactly what it shows without, a low one the whole board.

#include "tests/app/app_fixture.h"

#include <vector>

namespace {

class FitTest : public AppTest {
protected:
  // Replaces the plain window by one started with --fit, of the given outer
  // size, holding the same game.
  void StartAgainFitted(std::int32_t width, std::int32_t height) {
    const GameState record = form().Game;
    delete Form1;
    Form1 = nullptr;
    ResetApplication(*Application);
    Application->CreateForm(Form1, PlayOptions{"", true});
    form().Game = record;
    SetOuterSize(form(), width, height);
    ProcessMessages();
    Repaint();
  }

  std::vector<TColor> Surface() {
    std::vector<TColor> pixels;
    for (std::int32_t y = 0; y < canvas().SurfaceHeight(); ++y) {
      for (std::int32_t x = 0; x < canvas().SurfaceWidth(); ++x) {
        pixels.push_back(canvas().Pixel(x, y));
      }
    }
    return pixels;
  }

  void Repaint() {
    form().Invalidate();
    ProcessMessages();
  }
};

// With a card up and a pair won, so that faces, captions and a stack show too.
TEST_F(FitTest, AHighEnoughWindowShowsPixelForPixelWhatItShowsWithout) {
  SetOuterSize(form(), 760, 602);
  ProcessMessages();
  const TCell first = FirstCardOnBoard(form().Game);
  const TCell partner = PartnerOf(form().Game, first.first, first.second);
  PressCell(first.first, first.second);
  PressCell(partner.first, partner.second);
  PressMouse(form(), mbLeft, {}, 0, 0);
  ProcessMessages();
  const TCell next = FirstCardOnBoard(form().Game);
  PressCell(next.first, next.second);
  Repaint();
  const std::vector<TColor> plain = Surface();
  const TBoardLayout plainLayout = form().Layout;

  StartAgainFitted(760, 602);
  EXPECT_EQ(form().Layout.CellSize, plainLayout.CellSize);
  EXPECT_EQ(form().Layout.OriginX, plainLayout.OriginX);
  EXPECT_EQ(form().Layout.OriginY, plainLayout.OriginY);
  EXPECT_TRUE(Surface() == plain) << "the fitted window differs from the plain one";
}

TEST_F(FitTest, ALowWindowShowsTheWholeBoardAndPlaysOnIt) {
  SetOuterSize(form(), 1032, 420);
  ProcessMessages();
  ASSERT_EQ(form().Layout.CellSize, 92) << "without --fit the layout follows the width";
  const std::int32_t height = form().ClientHeight();
  ASSERT_LT(height, form().Layout.CardY(5));

  StartAgainFitted(1032, 420);
  ASSERT_EQ(form().ClientHeight(), height);
  const std::int32_t fitted = FittedWidth(1032, height);
  ASSERT_LT(fitted, 1032);
  EXPECT_EQ(form().Layout.CellSize, ComputeLayout(fitted).CellSize);
  EXPECT_LE(BoardBottom(form().Layout), height);
  EXPECT_GT(BoardBottom(ComputeLayout(fitted + 1)), height);
  // Centred in the width the fitted layout leaves unused: the strip left of
  // the board is teal and presses there pick nothing.
  const std::int32_t shift = (1032 - fitted) / 2;
  EXPECT_EQ(form().Layout.OriginX, form().Layout.CellSize / 2 + shift);
  EXPECT_EQ(canvas().Pixel(form().Layout.CardX(0), form().Layout.CardY(0)), clBlack);
  EXPECT_EQ(canvas().Pixel(form().Layout.CardX(0) - shift, form().Layout.CardY(0)), clTeal);
  PressMouse(form(), mbLeft, {}, form().Layout.OriginX - 1, form().Layout.CardY(0) + 4);
  EXPECT_EQ(form().Game.OpenCount, 0) << "a press left of the shifted board turned a card";
  PressMouse(form(), mbLeft, {}, form().Layout.CardX(0), form().Layout.CardY(0));
  EXPECT_EQ(form().Game.OpenCount, 1);
  EXPECT_EQ(CellShows(0, 0), Shown::Face);
  form().Game.OpenCount = 0;
  Repaint();
  // The last card's last pixel shows, and teal right of the stacks.
  const std::int32_t last = form().Layout.CardY(5) + form().Layout.CardSize() - 1;
  EXPECT_EQ(canvas().Pixel(form().Layout.CardX(5) + form().Layout.CardSize() - 1, last), clBlack);
  EXPECT_EQ(
      canvas().Pixel(form().Layout.ColumnX(8) + form().Layout.CellSize, form().Layout.CardY(5)),
      clTeal);
  PressCell(5, 5);
  EXPECT_EQ(form().Game.OpenCount, 1);
  EXPECT_EQ(CellShows(5, 5), Shown::Face);

  // Higher again: the layout follows the width once more.
  SetOuterSize(form(), 1032, 900);
  ProcessMessages();
  EXPECT_EQ(form().Layout.CellSize, 92);
}

} // namespace
