// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/deal.h"
#include "game/testing/time_source_testing.h"
#include "game/turn.h"
#include "tests/support/game_record.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class DealTest : public ::testing::Test {
protected:
  FixedClock clock;
  GameState game{};
};

void ExpectFreshDeal(const GameState& game) {
  EXPECT_TRUE(HoldsAFreshBoard(game));
  EXPECT_EQ(game.OpenCount, 0);
  EXPECT_EQ(game.CurrentPlayer, 0);
  EXPECT_EQ(game.PlayerStack[0].Count, 0);
  EXPECT_EQ(game.PlayerStack[1].Count, 0);
}

TEST_F(DealTest, EveryPictureLiesInExactlyTwoCells) {
  for (std::int64_t second = 0; second < 200; ++second) {
    clock.Set(second);
    NewGame(game);
    ExpectFreshDeal(game);
  }
}

TEST_F(DealTest, SameSecondGivesSameBoardAndOtherSecondsDiffer) {
  clock.Set(1766361600);
  NewGame(game);
  GameState again{};
  NewGame(again);
  EXPECT_EQ(std::memcmp(game.Board, again.Board, sizeof game.Board), 0);

  clock.Set(1766361601);
  NewGame(again);
  EXPECT_NE(std::memcmp(game.Board, again.Board, sizeof game.Board), 0);
}

// One second's deal as std::minstd_rand (x' = 48271 x mod 2^31 - 1, seeded
// with the second) produces it: the raw draws, the draws of the deal, and the
// board they fill.
TEST_F(DealTest, OneSecondGivesTheGoldenDrawsAndBoard) {
  clock.Set(1766361600);
  SeedRandom();
  EXPECT_EQ(RandomBelow(2147483647), 350073112);
  EXPECT_EQ(RandomBelow(2147483647), 1977854756);
  EXPECT_EQ(RandomBelow(2147483647), 198948550);

  SeedRandom();
  const std::int32_t draws[] = {4, 14, 4, 9, 8, 2, 8, 5};
  for (const std::int32_t draw : draws) {
    EXPECT_EQ(RandomBelow(PairCount), draw);
  }

  // Row by row, as the cells are filled.
  const std::int32_t board[BoardSize][BoardSize] = {
      {4, 14, 4, 9, 8, 2},   {8, 5, 9, 17, 17, 16},   {16, 5, 3, 2, 1, 1},
      {7, 12, 3, 15, 11, 7}, {14, 0, 10, 10, 15, 12}, {13, 6, 13, 6, 11, 0},
  };
  NewGame(game);
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      EXPECT_EQ(game.Board[column][row], board[row][column]) << column << "," << row;
    }
  }
}

// Replays the draws NewGame makes from the same second: the cells are filled in
// reading order, and a draw of a picture already placed twice is drawn again.
TEST_F(DealTest, FillsTheCellsInReadingOrderRedrawingPicturesPlacedTwice) {
  for (std::int64_t second = 300; second < 320; ++second) {
    clock.Set(second);
    SeedRandom();
    std::int32_t expected[BoardSize][BoardSize];
    std::int32_t placed[PairCount] = {};
    int redrawn = 0;
    for (int row = 0; row < BoardSize; ++row) {
      for (int column = 0; column < BoardSize; ++column) {
        std::int32_t p = RandomBelow(PairCount);
        while (++placed[p] > 2) {
          ++redrawn;
          p = RandomBelow(PairCount);
        }
        expected[column][row] = p;
      }
    }
    ASSERT_GT(redrawn, 0) << "a deal without a single draw to discard";

    NewGame(game);
    for (int row = 0; row < BoardSize; ++row) {
      for (int column = 0; column < BoardSize; ++column) {
        EXPECT_EQ(game.Board[column][row], expected[column][row])
            << "second " << second << ", cell " << column << "," << row;
      }
    }
  }
}

TEST_F(DealTest, NewGameInMidGameReturnsToTheStartState) {
  clock.Set(42);
  NewGame(game);
  // Player 0 wins the pair of the first card, misses, player 1 wins the pair of
  // the next first card and has a card up.
  auto winPair = [this] {
    const auto [c0, r0] = FirstCardOnBoard(game);
    const auto [c1, r1] = PartnerOf(game, c0, r0);
    UncoverCard(game, c0, r0);
    UncoverCard(game, c1, r1);
    ASSERT_EQ(ResolveTurn(game), TurnOutcome::PairWon);
  };
  winPair();
  const TCell first = FirstCardOnBoard(game);
  const TCell other = FirstOtherPicture(game, first.first, first.second);
  UncoverCard(game, first.first, first.second);
  UncoverCard(game, other.first, other.second);
  ASSERT_EQ(ResolveTurn(game), TurnOutcome::Miss);
  winPair();
  ASSERT_EQ(game.PlayerStack[0].Count, 1);
  ASSERT_EQ(game.PlayerStack[1].Count, 1);
  ASSERT_EQ(game.CurrentPlayer, 1);
  const TCell up = FirstCardOnBoard(game);
  UncoverCard(game, up.first, up.second);
  ASSERT_TRUE(HoldsInvariants(game));

  const std::int32_t won[2] = {game.PlayerStack[0].Cards[0], game.PlayerStack[1].Cards[0]};

  NewGame(game);
  ExpectFreshDeal(game);
  EXPECT_EQ(game.OpenColumn[0], 0);
  EXPECT_EQ(game.OpenRow[0], 0);
  EXPECT_EQ(game.OpenColumn[1], 0);
  EXPECT_EQ(game.OpenRow[1], 0);
  // Only the counts are reset; the entries from Count on are stale and stay.
  EXPECT_EQ(game.PlayerStack[0].Cards[0], won[0]);
  EXPECT_EQ(game.PlayerStack[1].Cards[0], won[1]);
}

TEST(RandomBelowTest, ZeroDrawsNothing) {
  FixedClock clock(7);
  SeedRandom();
  const std::int32_t first = RandomBelow(1000);
  SeedRandom();
  EXPECT_EQ(RandomBelow(0), 0);
  EXPECT_EQ(RandomBelow(0), 0);
  EXPECT_EQ(RandomBelow(1000), first);
}

TEST(RandomBelowTest, ResultsLieBelowN) {
  FixedClock clock(99);
  SeedRandom();
  for (const std::int32_t n : {1, 2, 18, 1000, 2147483647}) {
    for (int i = 0; i < 1000; ++i) {
      const std::int32_t v = RandomBelow(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
    }
  }
}

TEST(RandomBelowTest, SystemClockSeedsDealsToo) {
  ResetTimeSource();
  GameState game{};
  NewGame(game);
  ExpectFreshDeal(game);
}

} // namespace
