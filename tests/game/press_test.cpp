#include "game/deal.h"
#include "game/press.h"
#include "game/turn.h"
#include "tests/game/game_checks.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records what a press asks to be drawn, as text.
class RecordingDrawing : public PressDrawing {
public:
  void DrawCardFace(std::int32_t x, std::int32_t y, std::int32_t picture) override {
    calls.push_back("face " + std::to_string(x) + "," + std::to_string(y) + " #" +
                    std::to_string(picture));
    if (throwOnFace) {
      throw std::runtime_error("picture failed");
    }
  }
  void DrawCardBack(std::int32_t column, std::int32_t row) override {
    calls.push_back("back " + std::to_string(column) + "," + std::to_string(row));
  }
  void DrawPlayerLabels() override { calls.push_back("labels"); }
  void Invalidate() override { calls.push_back("invalidate"); }

  std::vector<std::string> calls;
  bool throwOnFace = false;
};

std::int64_t FixedClock() {
  return 77;
}

class PressTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetTimeSource(FixedClock);
    NewGame(game);
  }
  void TearDown() override { ResetTimeSource(); }

  void Press(int x, int y) { HandleMouseDown(game, layout, x, y, drawing); }

  GameState game{};
  // Outer width 1032: CellSize 92, origin 46, pitch 104.
  PressLayout layout{92, 46, 46};
  RecordingDrawing drawing;
};

TEST_F(PressTest, PickCellMapsWholePitchBandsAndRejectsEverythingOutside) {
  struct Case {
    int x, y;
    bool picked;
    int column, row;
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
    int column = -1, row = -1;
    EXPECT_EQ(PickCell(game, layout, c.x, c.y, column, row), c.picked) << c.x << "," << c.y;
    if (c.picked) {
      EXPECT_EQ(column, c.column) << c.x << "," << c.y;
      EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
  }
}

TEST_F(PressTest, PickCellNeedsAPositivePitch) {
  int column, row;
  for (const int cellSize : {-12, -13, -1000}) {
    const PressLayout flat{cellSize, cellSize / 2, cellSize / 2};
    EXPECT_FALSE(PickCell(game, flat, 0, 0, column, row)) << cellSize;
    EXPECT_FALSE(PickCell(game, flat, 100, 100, column, row)) << cellSize;
  }
  // Outer width 173: CellSize -3, origin -1, pitch 9 still maps presses.
  const PressLayout tiny{-3, -1, -1};
  ASSERT_TRUE(PickCell(game, tiny, 8, 17, column, row));
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 2);
}

TEST_F(PressTest, FirstAndSecondPressDrawTheFaceThenRecordIt) {
  Press(160, 260); // cell (1, 2)
  ASSERT_EQ(drawing.calls,
            (std::vector<std::string>{"face 154,258 #" + std::to_string(game.Board[1][2])}));
  EXPECT_EQ(game.OpenCount, 1);
  EXPECT_EQ(game.OpenColumn[0], 1);
  EXPECT_EQ(game.OpenRow[0], 2);

  Press(160, 260); // the same card again
  Press(10, 10);   // off the board
  EXPECT_EQ(drawing.calls.size(), 1u);
  EXPECT_EQ(game.OpenCount, 1);

  Press(50, 50);
  EXPECT_EQ(game.OpenCount, 2);
  EXPECT_EQ(drawing.calls.back(), "face 50,50 #" + std::to_string(game.Board[0][0]));
}

TEST_F(PressTest, ThirdPressResolvesWhereverItLands) {
  int c = 1;
  while (game.Board[c][0] == game.Board[0][0]) {
    ++c;
  }
  UncoverCard(game, 0, 0);
  UncoverCard(game, c, 0);
  Press(-500, 99999); // far outside: resolves, uncovers nothing
  EXPECT_EQ(drawing.calls,
            (std::vector<std::string>{"back 0,0", "back " + std::to_string(c) + ",0", "labels"}));
  EXPECT_EQ(game.OpenCount, 0);
  EXPECT_EQ(game.CurrentPlayer, 1);

  drawing.calls.clear();
  const auto [pc, pr] = PartnerOf(game, 0, 0);
  UncoverCard(game, 0, 0);
  UncoverCard(game, pc, pr);
  Press(50, 50); // on one of the two face-up cards
  EXPECT_EQ(drawing.calls, (std::vector<std::string>{"invalidate"}));
  EXPECT_EQ(game.OpenCount, 0);
  EXPECT_EQ(game.PlayerStack[1].Count, 1);
  EXPECT_TRUE(HoldsInvariants(game));

  // The removed cells can no longer be picked, though still shown until the repaint.
  Press(50, 50);
  EXPECT_EQ(drawing.calls.size(), 1u);
  EXPECT_EQ(game.OpenCount, 0);
}

TEST_F(PressTest, AFaceThatFailsToDrawLeavesTheCardUnrecorded) {
  drawing.throwOnFace = true;
  EXPECT_THROW(Press(50, 50), std::runtime_error);
  EXPECT_EQ(game.OpenCount, 0);
  EXPECT_TRUE(HoldsInvariants(game));
}

} // namespace
