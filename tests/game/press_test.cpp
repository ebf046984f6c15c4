// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/press.h"
#include "game/turn.h"
#include "tests/support/game_record.h"

#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

void PrintTo(const TPressDecision& d, std::ostream* out) {
  switch (d.Effect) {
  case PressEffect::Nothing:
    *out << "nothing";
    break;
  case PressEffect::FaceUp:
    *out << "face up (" << d.Column << ", " << d.Row << ")";
    break;
  case PressEffect::Resolved:
    *out << (d.Outcome == TurnOutcome::PairWon ? "resolved: pair won" : "resolved: miss");
    break;
  }
}

namespace {

const TPressDecision Nothing{};
TPressDecision FaceUp(std::int32_t column, std::int32_t row) {
  return {.Effect = PressEffect::FaceUp, .Column = column, .Row = row};
}
TPressDecision Resolved(TurnOutcome outcome) {
  return {.Effect = PressEffect::Resolved, .Outcome = outcome};
}

bool SameRecord(const GameState& a, const GameState& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class PressTest : public ::testing::Test {
protected:
  TPressDecision Press(std::int32_t x, std::int32_t y) { return DecidePress(game, grid, x, y); }

  // Pairs lie side by side: (0, 0) with (1, 0), (2, 0) with (3, 0), ...
  GameState game = SideBySideDeal();
  // Outer width 1032: CellSize 92, origin 46, pitch 104.
  TBoardGrid grid{92, 46, 46};
};

TEST_F(PressTest, PickCellMapsWholePitchBandsAndRejectsEverythingOutside) {
  struct Case {
    std::int32_t x, y;
    bool picked;
    std::int32_t column, row;
  };
  const std::vector<Case> cases = {
      {46, 46, true, 0, 0},    // the gap left of and above card (0, 0)
      {49, 49, true, 0, 0},    // last gap pixel
      {149, 149, true, 0, 0},  // last card pixel
      {150, 46, true, 1, 0},   // first pixel of the next band
      {669, 669, true, 5, 5},  // last pickable pixel
      {45, 100, false, 0, 0},  // left of the origin: no truncation into column 0
      {100, 45, false, 0, 0},  // above the origin
      {-57, 100, false, 0, 0}, // a whole pitch left
      {670, 100, false, 0, 0}, // right of the board
      {100, 670, false, 0, 0}, // below the board
      {2147483647, 100, false, 0, 0}, {-2147483647 - 1, 100, false, 0, 0},
  };
  for (const Case& c : cases) {
    std::int32_t column = -1, row = -1;
    EXPECT_EQ(PickCell(game, grid, c.x, c.y, column, row), c.picked) << c.x << "," << c.y;
    if (c.picked) {
      EXPECT_EQ(column, c.column) << c.x << "," << c.y;
      EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
  }
}

TEST_F(PressTest, PickCellNeedsAPositivePitch) {
  std::int32_t column, row;
  for (const std::int32_t cellSize : {-12, -13, -1000}) {
    const TBoardGrid flat{cellSize, cellSize / 2, cellSize / 2};
    EXPECT_FALSE(PickCell(game, flat, 0, 0, column, row)) << cellSize;
    EXPECT_FALSE(PickCell(game, flat, 100, 100, column, row)) << cellSize;
  }
  // Outer width 173: CellSize -3, origin -1, pitch 9 still maps presses.
  const TBoardGrid tiny{-3, -1, -1};
  ASSERT_TRUE(PickCell(game, tiny, 8, 17, column, row));
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 2);
}

TEST_F(PressTest, FirstAndSecondPressNameTheCardAndLeaveTheRecordAlone) {
  const GameState dealt = game;
  EXPECT_EQ(Press(160, 260), FaceUp(1, 2));
  EXPECT_TRUE(SameRecord(game, dealt)) << "the window records the card after drawing it";
  EXPECT_EQ(Press(10, 10), Nothing); // off the board

  UncoverCard(game, 1, 2);
  EXPECT_EQ(Press(160, 260), Nothing); // the face-up card again
  EXPECT_EQ(Press(50, 50), FaceUp(0, 0));
  EXPECT_EQ(game.OpenCount, 1);
}

TEST_F(PressTest, ThirdPressResolvesWhereverItLandsAndUncoversNothing) {
  struct Case {
    const char* where;
    std::int32_t x, y;
  };
  // With (0, 0) and (2, 0) up, (1, 1) is a face-down card.
  for (const Case& c : std::vector<Case>{{"far outside", -500, 99999},
                                         {"on a face-up card", 50, 50},
                                         {"on a face-down card", 160, 160}}) {
    SCOPED_TRACE(c.where);
    game = SideBySideDeal();
    UncoverCard(game, 0, 0);
    UncoverCard(game, 2, 0);
    EXPECT_EQ(Press(c.x, c.y), Resolved(TurnOutcome::Miss));
    EXPECT_EQ(game.OpenCount, 0);
    EXPECT_EQ(game.CurrentPlayer, 1);
    // The window turns the two cards back from the cells the turn kept.
    EXPECT_EQ(TCell(game.OpenColumn[0], game.OpenRow[0]), TCell(0, 0));
    EXPECT_EQ(TCell(game.OpenColumn[1], game.OpenRow[1]), TCell(2, 0));
  }
}

TEST_F(PressTest, AWonPairCannotBePickedBeforeTheRepaint) {
  UncoverCard(game, 0, 0);
  UncoverCard(game, 1, 0);
  EXPECT_EQ(Press(160, 160), Resolved(TurnOutcome::PairWon));
  EXPECT_EQ(game.PlayerStack[0].Count, 1);
  EXPECT_TRUE(HoldsInvariants(game));
  // Still shown face up until the repaint, but removed from the record.
  EXPECT_EQ(Press(50, 50), Nothing);
  EXPECT_EQ(Press(150, 50), Nothing);
  EXPECT_EQ(game.OpenCount, 0);
}

} // namespace
