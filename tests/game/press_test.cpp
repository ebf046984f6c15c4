// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/press.h"
#include "game/turn.h"
#include "tests/support/game_record.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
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
  TPressDecision Press(std::optional<TBoardCell> cell) { return DecidePress(game, cell); }

  // Pairs lie side by side: (0, 0) with (1, 0), (2, 0) with (3, 0), ...
  GameState game = SideBySideDeal();
};

TEST_F(PressTest, FirstAndSecondPressNameTheCardAndLeaveTheRecordAlone) {
  const GameState dealt = game;
  EXPECT_EQ(Press(TBoardCell{1, 2}), FaceUp(1, 2));
  EXPECT_TRUE(SameRecord(game, dealt)) << "the window records the card after drawing it";
  EXPECT_EQ(Press(std::nullopt), Nothing); // beside the board
  EXPECT_TRUE(SameRecord(game, dealt));

  UncoverCard(game, 1, 2);
  EXPECT_EQ(Press(TBoardCell{1, 2}), Nothing); // the face-up card again
  EXPECT_EQ(Press(TBoardCell{5, 5}), FaceUp(5, 5));
  EXPECT_EQ(Press(TBoardCell{0, 0}), FaceUp(0, 0));
  EXPECT_EQ(game.OpenCount, 1);
}

TEST_F(PressTest, ThirdPressResolvesWhereverItLandsAndUncoversNothing) {
  struct Case {
    const char* where;
    std::optional<TBoardCell> cell;
  };
  // With (0, 0) and (2, 0) up, (1, 1) is a face-down card.
  for (const Case& c : std::vector<Case>{{"beside the board", std::nullopt},
                                         {"on a face-up card", TBoardCell{0, 0}},
                                         {"on a face-down card", TBoardCell{1, 1}}}) {
    SCOPED_TRACE(c.where);
    game = SideBySideDeal();
    UncoverCard(game, 0, 0);
    UncoverCard(game, 2, 0);
    EXPECT_EQ(Press(c.cell), Resolved(TurnOutcome::Miss));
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
  EXPECT_EQ(Press(TBoardCell{1, 1}), Resolved(TurnOutcome::PairWon));
  EXPECT_EQ(game.PlayerStack[0].Count, 1);
  EXPECT_TRUE(HoldsInvariants(game));
  // Still shown face up until the repaint, but removed from the record.
  EXPECT_EQ(Press(TBoardCell{0, 0}), Nothing);
  EXPECT_EQ(Press(TBoardCell{1, 0}), Nothing);
  EXPECT_EQ(game.OpenCount, 0);
}

} // namespace
