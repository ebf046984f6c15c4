// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture whose header is sound but whose data fail when it is first drawn.
// The program takes its pictures from its own folder, so the test copies this
// executable into a scratch folder with such a picture and runs the suite
// DrawErrorInFolder there in a child process (--in-picture-folder); outside
// that folder the suite is left out.

#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/testing/dialogs_testing.h"
#include "platform/testing/forms_testing.h"
#include "tests/app/app_fixture.h"
#include "tests/app/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tools/camera_files.h"
#include "tools/jpeg_writer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char* const kChildSuite = "DrawErrorInFolder";
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 30;

TEST(DrawErrorTest, FailedFirstDrawingIsReportedOnceAndTheGameGoesOn) {
  ScratchFolder folder;
  // A progressive 40 x 30 picture whose first scan asks for an impossible band of
  // coefficients: it loads, and the decoder gives up at its first drawing.
  ASSERT_TRUE(
      WriteBytes(folder.File("kaputt.jpg"),
                 EncodeJpegWithBadFirstScan(RgbImage(kPictureWidth, kPictureHeight, 200, 30, 30))));
  const ChildRun run = RunSuiteInFolder(folder, kChildSuite, "timeout 60 ");
  ASSERT_TRUE(run.Started);
  ExpectOneTestPassed(run);
}

TEST(DrawErrorTest, APictureOverTheDecodingBudgetIsReportedOnceAndTheGameGoesOn) {
  ScratchFolder folder;
  // A flat progressive 40 x 30 picture whose last scan comes 200 times over: each
  // copy adds almost nothing, and the decoder stops before the scan that would
  // take it past its budget of work.
  ASSERT_TRUE(
      WriteBytes(folder.File("zu-teuer.jpg"),
                 RepeatLastScan(EncodeJpeg(RgbImage(kPictureWidth, kPictureHeight, 128, 128, 128),
                                           {.Progressive = true}),
                                200)));
  const ChildRun run = RunSuiteInFolder(folder, kChildSuite, "timeout 60 ");
  ASSERT_TRUE(run.Started);
  ExpectOneTestPassed(run);
}

// Runs only in the scratch folder, where the picture that fails is the only one.
TEST(DrawErrorInFolder, FailedFirstDrawingIsReportedOnceAndTheGameGoesOn) {
  std::vector<std::string> errors;
  RecordErrorBoxes(errors);
  Application->Initialize();
  Application->CreateForm(Form1);
  TForm1& form = *Form1;
  SetOuterSize(form, 1032, 800);
  ProcessMessages();
  ASSERT_NE(form.Slots.Pictures[0], nullptr);
  TJPEGImage& picture = *form.Slots.Pictures[0];
  ASSERT_FALSE(picture.Decoded()) << "decoded before its first drawing";
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  for (std::int32_t column = 0; column < BoardSize; ++column) {
    for (std::int32_t row = 0; row < BoardSize; ++row) {
      if (form.Game.Board[column][row] == 0) {
        cells.emplace_back(column, row);
      }
    }
  }
  ASSERT_EQ(cells.size(), 2u);
  const auto [column, row] = cells[0];
  const std::int32_t x = form.Layout.CardX(column);
  const std::int32_t y = form.Layout.CardY(row);

  PressCell(form, column, row);
  EXPECT_EQ(errors, std::vector<std::string>{"JPEG-Fehler #16."});
  EXPECT_EQ(form.Game.OpenCount, 0) << "the card that failed was recorded as uncovered";
  EXPECT_EQ(form.Canvas().Pixel(x, y), clBlack) << "no frame outline";
  EXPECT_EQ(form.Canvas().Pixel(x + 2, y + 2), clWhite) << "no white frame";
  EXPECT_EQ(form.Canvas().Pixel(x + 4 + form.Layout.CellSize / 2, y + 4 + form.Layout.CellSize / 2),
            clWhite)
      << "the face-down hatch still shows";
  EXPECT_TRUE(picture.Decoded());
  EXPECT_EQ(picture.Width(), kPictureWidth) << "the decoded image keeps the full size";
  EXPECT_EQ(picture.Height(), kPictureHeight);

  // Once the error box is closed, the window repaints: the card shows face
  // down, as the record has it.
  ProcessMessages();
  EXPECT_EQ(form.Canvas().Pixel(x + 2, y + 2), clBlack) << "the white frame still shows";
  EXPECT_NE(form.Canvas().Pixel(x + 4 + form.Layout.CellSize / 2, y + 4 + form.Layout.CellSize / 2),
            clWhite)
      << "the card still looks face up";
  EXPECT_EQ(errors.size(), 1u) << "the repaint drew the picture again";

  // The same card again, its partner, the won pair in the stack after a repaint,
  // and a repaint at another width: every later drawing goes through quietly.
  PressCell(form, column, row);
  EXPECT_EQ(form.Game.OpenCount, 1);
  PressCell(form, cells[1].first, cells[1].second);
  EXPECT_EQ(form.Game.OpenCount, 2);
  PressMouse(form, mbLeft, {}, 0, 0);
  ProcessMessages();
  EXPECT_EQ(form.Game.PlayerStack[0].Count, 1);
  EXPECT_EQ(form.Canvas().Pixel(form.Layout.StackCardX(0) + 2, form.Layout.StackCardY(0) + 2),
            clWhite)
      << "the won pair is not in the stack";
  SetOuterSize(form, 760, 600);
  ProcessMessages();
  EXPECT_EQ(errors.size(), 1u) << "raised again: " << errors.back();
  EXPECT_EQ(picture.Width(), kPictureWidth);

  CloseByFrame(form);
  EXPECT_EQ(form.Slots.Pictures[0], nullptr);
  SetMessageBoxHook({});
}

} // namespace

// Outside the picture folder the suite that needs it is left out.
int main(int argc, char** argv) {
  return RunTestsLeavingOutFolderSuite(argc, argv, kChildSuite);
}
