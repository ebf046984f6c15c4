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
    const GameState record = form();
    delete Form1;
    Form1 = nullptr;
    ResetApplication(*Application);
    Application->CreateForm(Form1, PlayOptions{"", true});
    static_cast<GameState&>(form()) = record;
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
  const TCell first = FirstCardOnBoard(form());
  const TCell partner = PartnerOf(form(), first.first, first.second);
  PressCell(first.first, first.second);
  PressCell(partner.first, partner.second);
  PressMouse(form(), mbLeft, {}, 0, 0);
  ProcessMessages();
  const TCell next = FirstCardOnBoard(form());
  PressCell(next.first, next.second);
  Repaint();
  const std::vector<TColor> plain = Surface();
  const TBoardLayout plainLayout = form();

  StartAgainFitted(760, 602);
  EXPECT_EQ(form().CellSize, plainLayout.CellSize);
  EXPECT_EQ(form().OriginX, plainLayout.OriginX);
  EXPECT_EQ(form().OriginY, plainLayout.OriginY);
  EXPECT_TRUE(Surface() == plain) << "the fitted window differs from the plain one";
}

TEST_F(FitTest, ALowWindowShowsTheWholeBoardAndPlaysOnIt) {
  SetOuterSize(form(), 1032, 420);
  ProcessMessages();
  ASSERT_EQ(form().CellSize, 92) << "without --fit the layout follows the width";
  const std::int32_t height = form().ClientHeight();
  ASSERT_LT(height, form().CardY(5));

  StartAgainFitted(1032, 420);
  ASSERT_EQ(form().ClientHeight(), height);
  EXPECT_EQ(form().CellSize, ComputeLayout(FittedWidth(1032, height)).CellSize);
  EXPECT_LE(BoardBottom(form()), height);
  EXPECT_GT(BoardBottom(ComputeLayout(FittedWidth(1032, height) + 1)), height);
  // The last card's last pixel shows, and teal right of the stacks.
  const std::int32_t last = form().CardY(5) + form().CardSize() - 1;
  EXPECT_EQ(canvas().Pixel(form().CardX(5) + form().CardSize() - 1, last), clBlack);
  EXPECT_EQ(canvas().Pixel(form().ColumnX(8) + form().CellSize, form().CardY(5)), clTeal);
  PressCell(5, 5);
  EXPECT_EQ(form().OpenCount, 1);
  EXPECT_EQ(CellShows(5, 5), Shown::Face);

  // Higher again: the layout follows the width once more.
  SetOuterSize(form(), 1032, 900);
  ProcessMessages();
  EXPECT_EQ(form().CellSize, 92);
}

} // namespace
