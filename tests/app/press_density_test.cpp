// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Presses on a scaled screen land where the window shows the card. CTest runs
// this suite on screens of device pixel ratio 1, 1.25, 1.5, 1.75, 2 and 3
// (QT_SCALE_FACTOR). Each card's device pixels are read back from what the
// window shows on its screen, menu bar included, and the window is pressed at
// the device pixels on the card's edges and just beside them, as the window
// system reports a press: a device position in the window.

#include "tests/app/app_fixture.h"

#include <optional>

namespace {

using Cell = std::pair<std::int32_t, std::int32_t>;

// A card's device pixels in the window: the first and last column and row.
struct DeviceBox {
  std::int32_t Left, Top, Right, Bottom;
};

// Where a probe presses, relative to a card's device box, and which card the
// press must turn: the card itself, its neighbour to the right or below, or
// (beyond the board) none. A press in the gap left of or above a card picks
// that card.
enum class Expect { Same, Right, Below };
struct Probe {
  const char* Name;
  std::int32_t (*X)(const DeviceBox&);
  std::int32_t (*Y)(const DeviceBox&);
  Expect Card;
};

std::int32_t Left(const DeviceBox& b) {
  return b.Left;
}
std::int32_t Right(const DeviceBox& b) {
  return b.Right;
}
std::int32_t Top(const DeviceBox& b) {
  return b.Top;
}
std::int32_t Bottom(const DeviceBox& b) {
  return b.Bottom;
}
std::int32_t MiddleX(const DeviceBox& b) {
  return (b.Left + b.Right) / 2;
}
std::int32_t MiddleY(const DeviceBox& b) {
  return (b.Top + b.Bottom) / 2;
}
std::int32_t LeftOf(const DeviceBox& b) {
  return b.Left - 1;
}
std::int32_t RightOf(const DeviceBox& b) {
  return b.Right + 1;
}
std::int32_t Above(const DeviceBox& b) {
  return b.Top - 1;
}
std::int32_t BelowOf(const DeviceBox& b) {
  return b.Bottom + 1;
}

const Probe kProbes[] = {
    {"first column, first row", Left, Top, Expect::Same},
    {"last column, first row", Right, Top, Expect::Same},
    {"first column, last row", Left, Bottom, Expect::Same},
    {"last column, last row", Right, Bottom, Expect::Same},
    {"last column, middle row", Right, MiddleY, Expect::Same},
    {"middle column, last row", MiddleX, Bottom, Expect::Same},
    {"gap left of the card", LeftOf, MiddleY, Expect::Same},
    {"gap above the card", MiddleX, Above, Expect::Same},
    {"gap right of the card", RightOf, MiddleY, Expect::Right},
    {"gap below the card", MiddleX, BelowOf, Expect::Below},
    {"gap right of its last row", RightOf, Bottom, Expect::Right},
    {"gap below its last column", Right, BelowOf, Expect::Below},
};

class PressDensityTest : public AppTest {
protected:
  // Starting at a device pixel inside a card, the card's device box: the pixels
  // up to the background on each side.
  DeviceBox CardBox(const TWindowShot& shot, std::int32_t x, std::int32_t y) {
    DeviceBox box{x, y, x, y};
    while (box.Left > 0 && shot.At(box.Left - 1, y) != clTeal) {
      --box.Left;
    }
    while (box.Right + 1 < shot.Width && shot.At(box.Right + 1, y) != clTeal) {
      ++box.Right;
    }
    while (box.Top > 0 && shot.At(x, box.Top - 1) != clTeal) {
      --box.Top;
    }
    while (box.Bottom + 1 < shot.Height && shot.At(x, box.Bottom + 1) != clTeal) {
      ++box.Bottom;
    }
    return box;
  }

  // The card a press at the window's device pixel turns, if any; the record is
  // then put back to no card up.
  std::optional<Cell> Turned(std::int32_t x, std::int32_t y) {
    PressAtDevicePixel(form(), mbLeft, x, y);
    std::optional<Cell> turned;
    if (form().OpenCount == 1) {
      turned = Cell{form().OpenColumn[0], form().OpenRow[0]};
    }
    form().OpenCount = 0;
    return turned;
  }
};

TEST_F(PressDensityTest, EveryCardsEdgePixelsTurnThatCardAndTheGapsTheirOwn) {
  SetOuterSize(form(), 760, 602);
  ProcessMessages();
  ASSERT_EQ(form().CellSize, 62);
  const double ratio = canvas().DevicePixelRatio();
  const TWindowShot shot = ShootWindow(form());
  // The client area begins below the menu bar: the first background row.
  std::int32_t clientTop = 0;
  while (clientTop < shot.Height && shot.At(1, clientTop) != clTeal) {
    ++clientTop;
  }
  ASSERT_LT(clientTop, shot.Height);
  for (std::int32_t column = 0; column < BoardSize; ++column) {
    for (std::int32_t row = 0; row < BoardSize; ++row) {
      // Well inside the card: its middle, found from the layout alone.
      const std::int32_t half = form().CardSize() / 2;
      const auto x = static_cast<std::int32_t>((form().CardX(column) + half) * ratio);
      const auto y = clientTop + static_cast<std::int32_t>((form().CardY(row) + half) * ratio);
      const DeviceBox box = CardBox(shot, x, y);
      for (const Probe& probe : kProbes) {
        SCOPED_TRACE("card (" + std::to_string(column) + ", " + std::to_string(row) + "), " +
                     probe.Name);
        std::optional<Cell> expected = Cell{column, row};
        if (probe.Card == Expect::Right) {
          expected = column + 1 < BoardSize ? std::optional<Cell>{{column + 1, row}} : std::nullopt;
        } else if (probe.Card == Expect::Below) {
          expected = row + 1 < BoardSize ? std::optional<Cell>{{column, row + 1}} : std::nullopt;
        }
        EXPECT_EQ(Turned(probe.X(box), probe.Y(box)), expected);
      }
    }
  }
}

} // namespace
