// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Presses on a scaled screen land where the window shows the card, at every
// device pixel ratio from 1.05 to 3 in steps of 0.05, set for every screen
// (QT_SCALE_FACTOR), or for the window's screen by its name beside another
// screen at another ratio (QT_SCREEN_SCALE_FACTORS). Qt reads
// the ratio once at start, so each ratio runs the press suite in a child
// process of its own. There each card's device pixels are read back from what
// the window shows on its screen, menu bar included, and the window is pressed
// at the device pixels on the card's edges and just beside them, as the window
// system reports a press: a device position in the window.

#include "tests/app/app_fixture.h"
#include "tests/app/child_process.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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
    {"first column, middle row", Left, MiddleY, Expect::Same},
    {"middle column, first row", MiddleX, Top, Expect::Same},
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

// The suite that runs in the child, on a scaled screen.
constexpr const char* kChildSuite = "PressDensityInChild";

class PressDensityInChild : public AppTest {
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
    if (form().Game.OpenCount == 1) {
      turned = Cell{form().Game.OpenColumn[0], form().Game.OpenRow[0]};
    }
    form().Game.OpenCount = 0;
    return turned;
  }
};

TEST_F(PressDensityInChild, EveryCardsEdgePixelsTurnThatCardAndTheGapsTheirOwn) {
  SetOuterSize(form(), 760, 602);
  ProcessMessages();
  ASSERT_EQ(form().Layout.CellSize, 62);
  const double ratio = canvas().DevicePixelRatio();
  std::printf("device pixel ratio %.2f\n", ratio);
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
      const std::int32_t half = form().Layout.CardSize() / 2;
      const auto x = static_cast<std::int32_t>((form().Layout.CardX(column) + half) * ratio);
      const auto y =
          clientTop + static_cast<std::int32_t>((form().Layout.CardY(row) + half) * ratio);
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

// The window's screen, from the offscreen configuration Screens, scaled to
// Hundredths / 100 by the setting Setting followed by the ratio; Scope names
// the setting in the case's name.
struct ScaledScreen {
  const char* Scope;
  const char* Screens;
  const char* Setting;
  int Hundredths;
};

std::vector<ScaledScreen> ScaledScreens() {
  struct Scaling {
    const char* Scope;
    const char* Screens;
    const char* Setting;
  };
  const Scaling scalings[] = {
      {"all", ZWIKKO_LARGE_SCREEN, "QT_SCALE_FACTOR="},
      // The window opens on the first screen, "large"; "side" is listed first.
      {"screen", ZWIKKO_TWO_SCREENS, "QT_SCREEN_SCALE_FACTORS=side=2;large="},
  };
  std::vector<ScaledScreen> screens;
  for (const Scaling& s : scalings) {
    for (int hundredths = 105; hundredths <= 300; hundredths += 5) {
      screens.push_back({s.Scope, s.Screens, s.Setting, hundredths});
    }
  }
  return screens;
}

// The ratio as the child prints it: "1.05".
std::string RatioText(int hundredths) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
  return text;
}

void PrintTo(const ScaledScreen& screen, std::ostream* out) {
  *out << screen.Setting << RatioText(screen.Hundredths);
}

class PressDensityTest : public ::testing::TestWithParam<ScaledScreen> {};

TEST_P(PressDensityTest, EveryCardsEdgePixelsTurnThatCardAndTheGapsTheirOwn) {
  const std::string ratio = RatioText(GetParam().Hundredths);
  const std::string launcher = std::string("env QT_QPA_PLATFORM=offscreen:configfile=") +
                               GetParam().Screens + " '" + GetParam().Setting + ratio +
                               "' timeout 120 ";
  ScratchFolder folder;
  const ChildRun run = RunSuiteInFolder(folder, kChildSuite, launcher);
  ASSERT_TRUE(run.Started);
  ExpectOneTestPassed(run);
  EXPECT_NE(Joined(run.Lines).find(std::string("device pixel ratio ") + ratio), std::string::npos)
      << "the screen was not scaled:\n"
      << Joined(run.Lines);
}

INSTANTIATE_TEST_SUITE_P(Screens, PressDensityTest, ::testing::ValuesIn(ScaledScreens()),
                         [](const ::testing::TestParamInfo<ScaledScreen>& entry) {
                           std::string name = std::string(entry.param.Scope) + "_" +
                                              RatioText(entry.param.Hundredths);
                           name[name.find('.')] = '_';
                           return name;
                         });

} // namespace

// Outside its child process the suite of the scaled screen is left out.
int main(int argc, char** argv) {
  return RunTestsLeavingOutFolderSuite(argc, argv, kChildSuite);
}
