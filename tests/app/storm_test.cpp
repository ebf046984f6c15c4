// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded storm of presses, double-clicks, width changes and new games on the
// real window, with the game's invariants checked after every event. The
// window takes its pictures from its own folder, so the test copies this
// executable into a scratch folder with a deck of awkward pictures (very wide,
// very tall, one pixel, empty, cut short, damaged, grey, CMYK) beside the
// fallback tiles and runs the suite StormInFolder there in a child process
// (--in-picture-folder); outside that folder the suite is left out. The number
// of events and the seed can be set for a long run:
//   ZWIKKO_STORM_EVENTS=1000000 ZWIKKO_STORM_SEED=7 ./app_storm_test

#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/testing/dialogs_testing.h"
#include "platform/testing/forms_testing.h"
#include "tests/app/app_fixture.h"
#include "tests/app/child_process.h"
#include "tests/support/game_record.h"
#include "tests/support/scratch_folder.h"
#include "tools/jpeg_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

const char* const kChildSuite = "StormInFolder";
// The one error the deck may raise: its damaged picture, at its first drawing.
const char* const kDamagedError = "JPEG-Fehler #16.";

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

// Widths around every edge of the layout: negative and zero cell sizes, a
// pitch of zero or less, the form's own width and very wide windows.
const std::int32_t kWidths[] = {1,   50,  83,  84,  92,   93,   100,  173,  191, 192,
                                200, 208, 209, 760, 1024, 1032, 1920, 4000, 9000};

class Storm {
public:
  Storm(TForm1& form, std::uint64_t seed) : form_(form), random_(seed) {}

  // Sends one random event and returns what it was.
  std::string Next() {
    std::ostringstream what;
    const int kind = Below(100);
    if (kind < 35) {
      const auto [x, y] =
          Clamped(Between(0, form_.ClientWidth() + 40), Between(0, form_.ClientHeight() + 40));
      what << "press " << x << "," << y;
      PressMouse(form_, Button(), Shift(), x, y);
    } else if (kind < 65) {
      const auto [x, y] = AimedPoint();
      what << "aimed press " << x << "," << y;
      PressMouse(form_, Button(), Shift(), x, y);
    } else if (kind < 73) {
      const auto [x, y] = Below(2) ? AimedPoint() : Clamped(Between(0, 3000), Between(0, 1200));
      what << "double-click " << x << "," << y;
      DoubleClick(form_, Button(), x, y);
    } else if (kind < 90) {
      what << "messages";
      ProcessMessages();
    } else if (kind < 98 || Below(4) != 0) {
      const std::int32_t width = Below(3) ? kWidths[Below(std::size(kWidths))] : Between(0, 3000);
      const std::int32_t height = Between(40, 1000);
      what << "size " << width << "x" << height;
      SetOuterSize(form_, width, height);
    } else {
      what << "neu";
      ClickMenuItem(*form_.neu1);
    }
    return what.str();
  }

private:
  int Below(std::size_t n) { return static_cast<int>(random_() % n); }
  std::int32_t Between(std::int32_t low, std::int32_t high) {
    return low + static_cast<std::int32_t>(random_() % static_cast<std::uint32_t>(high - low + 1));
  }
  TMouseButton Button() { return static_cast<TMouseButton>(Below(3)); }
  TShiftState Shift() {
    TShiftState shift;
    for (TShiftStateFlag flag : {ssShift, ssAlt, ssCtrl}) {
      if (Below(4) == 0) {
        shift << flag;
      }
    }
    return shift;
  }

  // Inside a card of the last layout: mostly the partner of an open card, so
  // pairs are won and games reach their end; sometimes a removed or open cell.
  std::pair<std::int32_t, std::int32_t> AimedPoint() {
    std::int32_t column = Below(BoardSize);
    std::int32_t row = Below(BoardSize);
    if (form_.Game.OpenCount == 1 && Below(3) != 0) {
      std::tie(column, row) =
          PartnerOf(form_.Game, form_.Game.OpenColumn[0], form_.Game.OpenRow[0]);
    }
    const std::int32_t inside =
        form_.Layout.CellSize > 0 ? Between(0, form_.Layout.CellSize + 7) : 0;
    return Clamped(form_.Layout.CardX(column) + inside, form_.Layout.CardY(row) + inside);
  }

  // The nearest point of the client area: presses elsewhere never reach the window's
  // handler (they land on the frame or the menu bar).
  std::pair<std::int32_t, std::int32_t> Clamped(std::int32_t x, std::int32_t y) const {
    return {std::clamp(x, 0, std::max(form_.ClientWidth() - 1, 0)),
            std::clamp(y, 0, std::max(form_.ClientHeight() - 1, 0))};
  }

  TForm1& form_;
  std::mt19937_64 random_;
};

RgbImage Striped(int width, int height) {
  RgbImage image(width, height, 30, 90, 200);
  for (int y = 0; y < height; y += 2) {
    for (int x = 0; x < width; ++x) {
      image.Set(x, y, 240, 200, 20);
    }
  }
  return image;
}

// Eleven pictures of every awkward kind; the other seven slots get tiles.
void WriteAwkwardDeck(const ScratchFolder& folder) {
  const JpegOptions progressive{.Progressive = true};
  const JpegOptions grey{.Grayscale = true};
  const JpegOptions cmyk{.Cmyk = true};
  std::vector<std::uint8_t> cut = EncodeJpeg(Striped(120, 90));
  cut.resize(cut.size() * 3 / 4);
  ASSERT_TRUE(WriteJpegFile(folder.File("quer.jpg"), Striped(640, 480)));
  ASSERT_TRUE(WriteJpegFile(folder.File("hoch.jpg"), Striped(480, 640)));
  ASSERT_TRUE(WriteJpegFile(folder.File("quadrat.jpg"), Striped(100, 100), progressive));
  ASSERT_TRUE(WriteJpegFile(folder.File("punkt.jpg"), Striped(1, 1)));
  ASSERT_TRUE(WriteJpegFile(folder.File("strich.jpg"), Striped(1, 300)));
  ASSERT_TRUE(WriteJpegFile(folder.File("band.jpg"), Striped(300, 1)));
  ASSERT_TRUE(WriteJpegFile(folder.File("grau.jpg"), Striped(64, 48), grey));
  ASSERT_TRUE(WriteJpegFile(folder.File("cmyk.jpg"), Striped(48, 64), cmyk));
  ASSERT_TRUE(WriteBytes(folder.File("leer.jpg"), {}));
  ASSERT_TRUE(WriteBytes(folder.File("halb.jpg"), cut));
  ASSERT_TRUE(WriteBytes(folder.File("kaputt.jpg"), EncodeJpegWithBadFirstScan(Striped(40, 30))));
}

TEST(StormTest, RandomEventsKeepTheGameSoundAndRaiseNothing) {
  ScratchFolder folder;
  WriteAwkwardDeck(folder);
  ChildRun run = RunSuiteInFolder(folder, kChildSuite, "");
  ASSERT_TRUE(run.Started);
  std::erase_if(run.Lines, [](const std::string& line) {
    return line.find("This plugin does not support") != std::string::npos;
  });
  ExpectOneTestPassed(run);
  const std::string said = Joined(run.Lines);
  const std::size_t summary = said.find("storm:");
  std::printf("%s", said.substr(summary, said.find('\n', summary) - summary + 1).c_str());
}

// Runs only in the scratch folder that holds the awkward deck.
TEST(StormInFolder, RandomEventsKeepTheGameSoundAndRaiseNothing) {
  const std::uint64_t events = FromEnvironment("ZWIKKO_STORM_EVENTS", 20000);
  const std::uint64_t seed = FromEnvironment("ZWIKKO_STORM_SEED", 20240611);
  std::vector<std::string> errors;
  RecordErrorBoxes(errors);
  Application->Initialize();
  Application->CreateForm(Form1);
  TForm1& form = *Form1;
  const TPictureSlots slots = form.Slots;
  ASSERT_NE(form.Slots.Pictures[10], nullptr) << "the deck was not loaded";
  ASSERT_EQ(form.Slots.Pictures[11], nullptr);

  Storm storm(form, seed);
  std::int32_t pairsWon = 0;
  std::int32_t narrowest = form.Width();
  for (std::uint64_t i = 0; i < events; ++i) {
    const std::string what = storm.Next();
    ASSERT_TRUE(HoldsInvariants(form.Game)) << "event " << i << " (" << what << "), seed " << seed;
    ASSERT_TRUE(errors.empty() || (errors.size() == 1 && errors[0] == kDamagedError))
        << "event " << i << " (" << what << ") raised: " << errors.back();
    pairsWon = std::max(pairsWon, form.Game.PlayerStack[0].Count + form.Game.PlayerStack[1].Count);
    narrowest = std::min(narrowest, form.Width());
  }
  for (std::int32_t k = 0; k < PairCount; ++k) {
    EXPECT_EQ(form.Slots.Pictures[k], slots.Pictures[k]) << "slot " << k << " changed";
    EXPECT_EQ(form.Slots.FallbackTiles[k], slots.FallbackTiles[k]) << "slot " << k << " changed";
  }
  EXPECT_EQ(pairsWon, PairCount) << "no game of the storm reached its end";
  EXPECT_EQ(errors, std::vector<std::string>{kDamagedError}) << "the damaged picture was not drawn";
  std::printf("storm: %llu events, seed %llu, most pairs won in one game %d, narrowest %d\n",
              static_cast<unsigned long long>(events), static_cast<unsigned long long>(seed),
              pairsWon, narrowest);

  CloseByFrame(form);
  EXPECT_TRUE(Application->Terminated());
  for (std::int32_t k = 0; k < PairCount; ++k) {
    EXPECT_EQ(form.Slots.Pictures[k], nullptr);
    EXPECT_EQ(form.Slots.FallbackTiles[k], nullptr);
  }
  SetMessageBoxHook({});
}

} // namespace

// Outside the picture folder the suite that needs it is left out.
int main(int argc, char** argv) {
  return RunTestsLeavingOutFolderSuite(argc, argv, kChildSuite);
}
