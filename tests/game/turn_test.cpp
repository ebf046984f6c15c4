// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/deal.h"
#include "game/testing/time_source_testing.h"
#include "game/turn.h"
#include "tests/support/game_record.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

class TurnTest : public ::testing::Test {
protected:
  void SetUp() override { NewGame(game); }

  FixedClock clock{1234};

  // Turns up (c0, r0) and (c1, r1) and resolves the turn.
  TurnOutcome Play(int c0, int r0, int c1, int r1) {
    EXPECT_TRUE(CanUncover(game, c0, r0));
    UncoverCard(game, c0, r0);
    EXPECT_TRUE(CanUncover(game, c1, r1));
    UncoverCard(game, c1, r1);
    EXPECT_EQ(game.OpenCount, 2);
    return ResolveTurn(game);
  }

  GameState game{};
};

TEST_F(TurnTest, CanUncoverRefusesOffBoardRemovedAndAlreadyUpCards) {
  struct Case {
    std::int32_t column, row;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{
           {0, 0, true}, {5, 5, true}, {6, 0, false}, {0, 6, false}, {100, 3, false}}) {
    EXPECT_EQ(CanUncover(game, c.column, c.row), c.expected) << c.column << "," << c.row;
  }

  // Only the face-up card itself is refused, not the cards that share its
  // column or its row.
  UncoverCard(game, 2, 3);
  for (const Case& c : std::vector<Case>{
           {2, 3, false}, {2, 0, true}, {2, 5, true}, {0, 3, true}, {5, 3, true}, {3, 2, true}}) {
    EXPECT_EQ(CanUncover(game, c.column, c.row), c.expected)
        << c.column << "," << c.row << " with (2, 3) up";
  }
  EXPECT_EQ(game.OpenCount, 1);

  game.OpenCount = 0;
  game.Board[4][1] = RemovedCard;
  EXPECT_FALSE(CanUncover(game, 4, 1));
  UncoverCard(game, 0, 0);
  EXPECT_FALSE(CanUncover(game, 4, 1));
}

TEST_F(TurnTest, PairGoesToTheCurrentPlayerWhoMovesAgain) {
  const auto [c, r] = PartnerOf(game, 1, 1);
  const std::int32_t picture = game.Board[1][1];
  game.CurrentPlayer = 1;

  EXPECT_EQ(Play(1, 1, c, r), TurnOutcome::PairWon);
  EXPECT_EQ(game.Board[1][1], RemovedCard);
  EXPECT_EQ(game.Board[c][r], RemovedCard);
  EXPECT_EQ(game.OpenCount, 0);
  EXPECT_EQ(game.CurrentPlayer, 1);
  EXPECT_EQ(game.PlayerStack[1].Count, 1);
  EXPECT_EQ(game.PlayerStack[1].Cards[0], picture);
  EXPECT_EQ(game.PlayerStack[0].Count, 0);
  EXPECT_TRUE(HoldsInvariants(game));
}

TEST_F(TurnTest, MissPassesTheTurnAndKeepsTheOpenCells) {
  const auto [c, r] = FirstOtherPicture(game, 0, 0);
  const GameState before = game;
  EXPECT_EQ(Play(0, 0, c, r), TurnOutcome::Miss);
  EXPECT_EQ(game.CurrentPlayer, 1);
  EXPECT_EQ(game.OpenCount, 0);
  EXPECT_EQ(TCell(game.OpenColumn[0], game.OpenRow[0]), TCell(0, 0));
  EXPECT_EQ(TCell(game.OpenColumn[1], game.OpenRow[1]), TCell(c, r));
  EXPECT_EQ(std::memcmp(game.Board, before.Board, sizeof game.Board), 0);

  EXPECT_EQ(Play(0, 0, c, r), TurnOutcome::Miss);
  EXPECT_EQ(game.CurrentPlayer, 0);
}

// Plays every pair in reading order of its first card; player 1 wins pairs
// whenever player 0 just missed on purpose.
TEST_F(TurnTest, WholeGameEndsWithEveryCellRemovedAndStacksInOrderWon) {
  std::vector<std::int32_t> wonBy[2];
  for (int turn = 0; game.PlayerStack[0].Count + game.PlayerStack[1].Count < PairCount; ++turn) {
    ASSERT_LT(turn, 100);
    const auto [c0, r0] = FirstCardOnBoard(game);
    const bool lastPair = game.PlayerStack[0].Count + game.PlayerStack[1].Count == PairCount - 1;
    if (turn % 3 == 2 && !lastPair) {
      // A deliberate miss, while two different pictures remain.
      const auto [c, r] = FirstOtherPicture(game, c0, r0);
      ASSERT_EQ(Play(c0, r0, c, r), TurnOutcome::Miss);
      ASSERT_TRUE(HoldsInvariants(game));
      continue;
    }
    const auto [c1, r1] = PartnerOf(game, c0, r0);
    const int player = game.CurrentPlayer;
    wonBy[player].push_back(game.Board[c0][r0]);
    ASSERT_EQ(Play(c0, r0, c1, r1), TurnOutcome::PairWon);
    ASSERT_TRUE(HoldsInvariants(game));
  }

  for (int p = 0; p < 2; ++p) {
    ASSERT_EQ(game.PlayerStack[p].Count, static_cast<int>(wonBy[p].size()));
    for (size_t j = 0; j < wonBy[p].size(); ++j) {
      EXPECT_EQ(game.PlayerStack[p].Cards[j], wonBy[p][j]) << "player " << p << " pair " << j;
    }
  }
  EXPECT_GT(game.PlayerStack[1].Count, 0);
  for (int c = 0; c < BoardSize; ++c) {
    for (int r = 0; r < BoardSize; ++r) {
      EXPECT_EQ(game.Board[c][r], RemovedCard);
      EXPECT_FALSE(CanUncover(game, c, r));
    }
  }
}

TEST_F(TurnTest, RandomGamesKeepTheInvariantsAtEveryStep) {
  std::mt19937 pick(5);
  for (int g = 0; g < 50; ++g) {
    clock.Set(1000 + g);
    NewGame(game);
    ASSERT_TRUE(HoldsInvariants(game));
    for (int step = 0;
         step < 2000 && game.PlayerStack[0].Count + game.PlayerStack[1].Count < PairCount; ++step) {
      if (game.OpenCount == 2) {
        ResolveTurn(game);
      } else {
        // One past the board's edge now and then.
        const int c = static_cast<int>(pick() % (BoardSize + 1));
        const int r = static_cast<int>(pick() % (BoardSize + 1));
        if (CanUncover(game, c, r)) {
          UncoverCard(game, c, r);
        }
      }
      ASSERT_TRUE(HoldsInvariants(game)) << "game " << g << " step " << step;
    }
  }
}

} // namespace
