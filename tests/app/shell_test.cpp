// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as its description builds it, its menu, the close sequence and
// the reporting of errors from handlers.

#include "app/StartUp.h"
#include "pictures/picture_set.h"
#include "platform/picture/jpeg.h"
#include "platform/testing/application_testing.h"
#include "platform/testing/dialogs_testing.h"
#include "tests/app/app_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/camera_files.h"
#include "tools/jpeg_writer.h"

#include <filesystem>
#include <new>
#include <stdexcept>

namespace {

using ShellTest = AppTest;

TEST_F(ShellTest, TheDescriptionBuildsAMaximisedTealWindowWithItsMenu) {
  EXPECT_EQ(Form1, &form());
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_EQ(form().Name, "Form1");
  EXPECT_EQ(form().Caption(), "Zwikko  3.0 – Memory für zwei");
  EXPECT_EQ(form().Color(), clTeal);
  EXPECT_EQ(form().Font().Name, "MS Sans Serif");
  EXPECT_EQ(form().Font().Size, 8);
  EXPECT_EQ(form().Font().Color, clWindowText);
  EXPECT_EQ(form().Canvas().Font.Name, "MS Sans Serif");
  EXPECT_TRUE(form().Visible());
  EXPECT_EQ(form().WindowState(), wsMaximized);
  EXPECT_TRUE(HasWindowIcon(form()));

  ASSERT_NE(form().MainMenu1, nullptr);
  EXPECT_EQ(form().Menu(), form().MainMenu1);
  EXPECT_EQ(MenuBarTitles(form()), std::vector<std::string>{"Spiel"});
  ASSERT_NE(form().Datei1, nullptr);
  EXPECT_EQ(form().Datei1->Caption(), "Spiel");
  EXPECT_EQ(DropDownTitles(*form().Datei1), (std::vector<std::string>{"neu", "Ende"}));
  EXPECT_EQ(form().Datei1->Items(0), form().neu1);
  EXPECT_EQ(form().Datei1->Items(1), form().Ende1);
  for (TMenuItem* item : {form().Datei1, form().neu1, form().Ende1}) {
    EXPECT_EQ(ShortcutText(*item), "") << item->Caption();
    EXPECT_EQ(item->Caption().find('&'), std::string::npos);
  }
}

TEST_F(ShellTest, RestoringGivesTheDescribedBoundsAndTheLayoutFollows) {
  EXPECT_EQ(form().Layout.CellSize, (form().Width() - 200) / 9);
  form().SetWindowState(wsNormal);
  ProcessMessages();
  EXPECT_EQ(form().WindowState(), wsNormal);
  EXPECT_EQ(form().Left(), 441);
  EXPECT_EQ(form().Top(), 204);
  EXPECT_EQ(form().Width(), 760);
  EXPECT_EQ(form().Height(), 602);
  EXPECT_EQ(form().Layout.CellSize, 62);
  EXPECT_EQ(form().Layout.OriginX, 31);
  EXPECT_EQ(canvas().SurfaceWidth(), form().ClientWidth());
  EXPECT_EQ(CellShows(5, 5), Shown::Back);

  form().SetWindowState(wsMaximized);
  ProcessMessages();
  EXPECT_GT(form().Width(), 760);
  EXPECT_EQ(form().Layout.CellSize, (form().Width() - 200) / 9);
}

TEST_F(ShellTest, EveryResizeRepaintsOnAFreshlyErasedBackground) {
  const std::pair<std::int32_t, std::int32_t> first{0, 0};
  const auto [c, r] = PartnerOf(form().Game, 0, 0);
  PressCell(0, 0);
  PressCell(c, r);
  PressMouse(form(), mbLeft, {}, 0, 0);
  ProcessMessages();
  // A red smear where a won cell was: the next size change erases it.
  canvas().Brush = TBrush{clRed, bsSolid};
  canvas().FillRect(Rect(form().Layout.CardX(0), form().Layout.CardY(0), form().Layout.CardX(1),
                         form().Layout.CardY(1)));
  SetOuterSize(form(), 700, 560);
  ProcessMessages();
  EXPECT_EQ(CellShows(first.first, first.second), Shown::Background);
  EXPECT_EQ(CellShows(c, r), Shown::Background);
  EXPECT_EQ(form().Layout.CellSize, (700 - 200) / 9);
}

TEST_F(ShellTest, EndeAndTheCloseBoxCloseOnceReleaseThePicturesAndEndTheProgram) {
  for (const char* how : {"Ende", "close box"}) {
    SCOPED_TRACE(how);
    int closes = 0;
    form().TCustomForm::OnClose =
        [&closes, original = form().TCustomForm::OnClose](TObject* sender, TCloseAction& action) {
          ++closes;
          EXPECT_EQ(action, caHide);
          original(sender, action);
          EXPECT_EQ(action, caHide); // OnClose leaves the action alone
        };
    if (std::string(how) == "Ende") {
      ClickMenuItem(*form().Ende1);
    } else {
      CloseByFrame(form());
    }
    EXPECT_TRUE(Application->Terminated());
    // Once terminated, neither a second close nor a press runs a handler.
    CloseByFrame(form());
    ClickMenuItem(*form().Ende1);
    PressCell(0, 0);
    ProcessMessages();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(form().Game.OpenCount, 0);
    for (std::int32_t k = 0; k < PairCount; ++k) {
      EXPECT_EQ(form().Slots.Pictures[k], nullptr);
      EXPECT_EQ(form().Slots.FallbackTiles[k], nullptr);
    }
    TearDown();
    SetUp();
  }
}

// A progressive picture whose first scan asks for a band that ends before it
// starts: the header loads, decoding fails at the first drawing.
std::vector<std::uint8_t> PictureFailingAtFirstDrawing() {
  return EncodeJpegWithBadFirstScan(RgbImage(24, 16, 0, 0, 255));
}

TEST_F(ShellTest, AnErrorInAHandlerShowsOneErrorBoxAndTheGameGoesOn) {
  ScratchFolder folder;
  ASSERT_TRUE(WriteBytes(folder.File("kaputt.jpg"), PictureFailingAtFirstDrawing()));
  const std::int32_t k = form().Game.Board[2][3];
  delete form().Slots.FallbackTiles[k];
  form().Slots.FallbackTiles[k] = nullptr;
  form().Slots.Pictures[k] = new TJPEGImage();
  form().Slots.Pictures[k]->LoadFromFile(folder.File("kaputt.jpg"));
  boxes.clear();

  PressCell(2, 3);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Kind, TMessageBoxKind::Error);
  EXPECT_EQ(boxes[0].Caption, Application->Title());
  EXPECT_EQ(boxes[0].Text.rfind("JPEG-Fehler #", 0), 0u) << boxes[0].Text;
  EXPECT_EQ(boxes[0].Text.back(), '.');
  EXPECT_EQ(form().Game.OpenCount, 0);     // the card is drawn before it is recorded
  EXPECT_EQ(CellShows(2, 3), Shown::Face); // the frame was drawn before the failure

  // The picture is never decoded again: the next press uncovers the card.
  PressCell(2, 3);
  EXPECT_EQ(form().Game.OpenCount, 1);
  const auto [c, r] = PartnerOf(form().Game, 2, 3);
  PressCell(c, r);
  PressMouse(form(), mbLeft, {}, 0, 0);
  ProcessMessages();
  EXPECT_EQ(form().Game.PlayerStack[0].Count, 1);
  EXPECT_EQ(CellShows(2, 3), Shown::Background);
  EXPECT_EQ(boxes.size(), 1u);
}

// Memory that runs out inside a handler is named in the error box, and the game goes on.
TEST_F(ShellTest, RunningOutOfMemoryInAHandlerSaysSo) {
  form().TCustomForm::OnClose = [](TObject*, TCloseAction&) { throw std::bad_alloc(); };
  boxes.clear();
  ClickMenuItem(*form().Ende1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Kind, TMessageBoxKind::Error);
  EXPECT_EQ(boxes[0].Text, "Zu wenig Arbeitsspeicher.");
  PressCell(0, 0);
  EXPECT_EQ(form().Game.OpenCount, 1);
}

// The start-up routine with a stand-in for the message loop: whatever escapes
// ends in the error box, and the routine returns 0 even when that box fails.
TEST(StartUpTest, ReportsWhatEscapesAndReturnsZero) {
  const struct {
    const char* name;
    void (*loop)();
    bool boxesFail;
    std::vector<std::string> errors;
  } cases[] = {
      {"the loop raises an Exception", [] { throw Exception("Abbruch"); }, false, {"Abbruch."}},
      {"the loop raises something else", [] { throw 42; }, false, {""}},
      {"the loop runs out of memory",
       [] { throw std::bad_alloc(); },
       false,
       {"Zu wenig Arbeitsspeicher."}},
      // The shortfall box fails inside the construction, then the error box fails.
      {"every box fails", [] {}, true, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    const bool boxesFail = c.boxesFail;
    SetMessageBoxHook(
        [&errors, boxesFail](TMessageBoxKind kind, const std::string&, const std::string& text) {
          if (kind == TMessageBoxKind::Error) {
            errors.push_back(text);
          }
          if (boxesFail) {
            throw std::runtime_error("no box");
          }
        });
    int exitCode = -1;
    EXPECT_NO_THROW(exitCode = RunStartUp({}, c.loop));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(Form1 == nullptr, c.boxesFail) << "the window stays only if it was built";
    delete Form1;
    Form1 = nullptr;
    ResetApplication(*Application);
    SetMessageBoxHook(nullptr);
  }
}

// The start-up on a folder given to it: the window takes its pictures from
// there, read-only as it is, and a folder that cannot be read ends the start
// in an error box that names it.
class FolderStartUpTest : public ::testing::Test {
protected:
  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
    ResetApplication(*Application);
    SetMessageBoxHook(nullptr);
  }

  // Runs the start-up on folder with a loop that ends at once; the boxes it showed.
  std::vector<std::string> StartOn(const std::string& folder) {
    std::vector<std::string> texts;
    SetMessageBoxHook([&texts](TMessageBoxKind, const std::string&, const std::string& text) {
      texts.push_back(text);
    });
    EXPECT_EQ(RunStartUp(PlayOptions{folder}, [] {}), 0);
    return texts;
  }
};

TEST_F(FolderStartUpTest, PlaysWithThePicturesOfAReadOnlyFolder) {
  ScratchFolder folder;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(WriteJpegFile(folder.File("bild" + std::to_string(i) + ".jpg"),
                              RgbImage(10 + i, 6, 30, 60, 210)));
  }
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
  CurrentFolder elsewhere("/");
  EXPECT_EQ(StartOn(folder.Path().string()), std::vector<std::string>{});
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.Path()));
  for (std::int32_t k = 0; k < PairCount; ++k) {
    ASSERT_NE(Form1->Slots.Pictures[k], nullptr) << k;
    EXPECT_EQ(Form1->Slots.Pictures[k]->Height(), 6);
    EXPECT_EQ(Form1->Slots.FallbackTiles[k], nullptr);
  }
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
}

// The same picture stored in the eight Exif orientations: every card face shows
// it the same way up, with the fit of a landscape picture.
TEST_F(FolderStartUpTest, PhotosInEveryOrientationShowTheSameWayUp) {
  ScratchFolder folder;
  const auto photos = PhotosInEveryOrientation(8);
  for (std::size_t i = 0; i < photos.size(); ++i) {
    ASSERT_TRUE(WriteBytes(folder.File("foto" + std::to_string(i) + ".jpg"), photos[i]));
  }
  EXPECT_EQ(StartOn(folder.Path().string()),
            std::vector<std::string>{"Nur 8 von 18 Bildern gefunden"});
  ASSERT_NE(Form1, nullptr);
  ProcessMessages();
  const std::int32_t cell = Form1->Layout.CellSize;
  ASSERT_GT(cell, 40);
  const std::int32_t q = cell * 64 / 96, m = (cell - q) / 2;
  auto near = [](TColor c, int r, int g, int b) {
    return std::abs(GetRValue(c) - r) <= 40 && std::abs(GetGValue(c) - g) <= 40 &&
           std::abs(GetBValue(c) - b) <= 40;
  };
  for (std::int32_t k = 0; k < 8; ++k) {
    SCOPED_TRACE("picture " + std::to_string(k));
    EXPECT_EQ(Form1->Slots.Pictures[k]->Width(), 96);
    EXPECT_EQ(Form1->Slots.Pictures[k]->Height(), 64);
    Form1->DrawCardFace(0, 0, k);
    TCanvas& canvas = Form1->Canvas();
    const std::int32_t x = 4, y = 4 + m;
    EXPECT_EQ(canvas.Pixel(x + cell / 2, 4 + m / 2), clWhite) << "band above the picture";
    EXPECT_EQ(canvas.Pixel(x + cell / 2, 4 + cell - m / 2 - 1), clWhite) << "band below";
    EXPECT_TRUE(near(canvas.Pixel(x + cell / 4, y + q / 4), 220, 30, 30)) << "top left";
    EXPECT_TRUE(near(canvas.Pixel(x + 3 * cell / 4, y + q / 4), 30, 180, 60)) << "top right";
    EXPECT_TRUE(near(canvas.Pixel(x + cell / 4, y + 3 * q / 4), 30, 60, 220)) << "bottom left";
    EXPECT_TRUE(near(canvas.Pixel(x + 3 * cell / 4, y + 3 * q / 4), 240, 220, 30))
        << "bottom right";
  }
}

TEST_F(FolderStartUpTest, AFolderThatCannotBeOpenedIsNamedInTheErrorBox) {
  ScratchFolder scratch;
  scratch.WriteText("datei.jpg", "kein Ordner");
  for (const std::string& folder : {scratch.File("gibt es nicht"), scratch.File("datei.jpg")}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(StartOn(folder),
              std::vector<std::string>{"Ordner " + folder + " kann nicht geöffnet werden."});
    EXPECT_EQ(Form1, nullptr);
    ResetApplication(*Application);
  }
}

} // namespace
