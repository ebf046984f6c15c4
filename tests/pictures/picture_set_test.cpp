// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/picture_set.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/file_search.h"
#include "platform/testing/dialogs_testing.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Picture i of a test folder is (PictureWidth + i) pixels wide, so a slot tells
// which file it was loaded from.
constexpr int PictureWidth = 8;

bool IsDark(TColor c) {
  return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
}

// The x of the leftmost dark pixel of a tile, or -1 if there is none.
int LeftmostDark(TBitmap& tile) {
  for (int x = 0; x < tile.Width(); ++x) {
    for (int y = 0; y < tile.Height(); ++y) {
      if (IsDark(tile.Canvas().Pixel(x, y))) {
        return x;
      }
    }
  }
  return -1;
}

// Writes picture i as "pNN.jpg" (or name), (PictureWidth + i) x 6 pixels.
void WritePicture(const ScratchFolder& folder, int i, const std::string& name = "") {
  char defaultName[16];
  std::snprintf(defaultName, sizeof defaultName, "p%02d.jpg", i);
  const std::string file = folder.File(name.empty() ? defaultName : name);
  ASSERT_TRUE(WriteJpegFile(file, RgbImage(PictureWidth + i, 6, 200, 40, 40)));
}

void WritePictures(const ScratchFolder& folder, int count) {
  for (int i = 0; i < count; ++i) {
    WritePicture(folder, i);
  }
}

// Every name FindFirst/FindNext deliver for "*.jpg" in folder, in order.
std::vector<std::string> SearchOrder(const ScratchFolder& folder) {
  CurrentFolder here(folder.Path());
  std::vector<std::string> names;
  TSearchRec rec;
  for (int result = FindFirst("*.jpg", rec); result == 0; result = FindNext(rec)) {
    names.push_back(rec.Name);
  }
  FindClose(rec);
  return names;
}

// The position of name in the search order.
int SearchIndex(const std::vector<std::string>& order, const std::string& name) {
  return static_cast<int>(std::find(order.begin(), order.end(), name) - order.begin());
}

int OpenFileCount() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

class PictureSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetMessageBoxHook([this](TMessageBoxKind kind, const std::string&, const std::string& text) {
      EXPECT_EQ(kind, TMessageBoxKind::Message);
      messages.push_back(text);
      for (const TBitmap* tile : slots.FallbackTiles) {
        tilesMadeBeforeMessage += tile != nullptr;
      }
    });
  }
  void TearDown() override {
    SetMessageBoxHook({});
    ReleasePictureSet(slots);
  }

  void Load(const ScratchFolder& folder) {
    CurrentFolder here(folder.Path());
    LoadPictureSet(slots);
  }
  void Load() { Load(scratch); }
  int LoadedCount() const {
    int n = 0;
    for (const TJPEGImage* picture : slots.Pictures) {
      n += picture != nullptr;
    }
    return n;
  }

  ScratchFolder scratch;
  TPictureSlots slots;
  std::vector<std::string> messages;
  int tilesMadeBeforeMessage = 0;
};

TEST_F(PictureSetTest, FillsEverySlotWithPictureOrTile) {
  const struct {
    int files;
    int loaded;
    const char* message;
  } cases[] = {
      {0, 0, "Nur 0 von 18 Bildern gefunden"},
      {5, 5, "Nur 5 von 18 Bildern gefunden"},
      {18, 18, nullptr},
      {25, 18, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files);
    ScratchFolder folder;
    messages.clear();
    WritePictures(folder, c.files);
    const std::vector<std::string> order = SearchOrder(folder);
    Load(folder);

    if (c.message) {
      EXPECT_EQ(messages, std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(messages.empty());
    }
    for (int k = 0; k < PairCount; ++k) {
      SCOPED_TRACE(k);
      if (k < c.loaded) {
        ASSERT_NE(slots.Pictures[k], nullptr);
        EXPECT_EQ(slots.FallbackTiles[k], nullptr);
        const int fileIndex = std::stoi(order[k].substr(1, 2));
        EXPECT_EQ(slots.Pictures[k]->Width(), PictureWidth + fileIndex)
            << "slot " << k << " holds the " << k + 1 << "th file of the search";
      } else {
        EXPECT_EQ(slots.Pictures[k], nullptr);
        ASSERT_NE(slots.FallbackTiles[k], nullptr);
        EXPECT_EQ(slots.FallbackTiles[k]->Width(), 80);
        EXPECT_EQ(slots.FallbackTiles[k]->Height(), 80);
      }
    }
    ReleasePictureSet(slots);
  }
}

TEST_F(PictureSetTest, TileShowsItsNumberAtTheTopInBlackOnWhite) {
  Load();
  for (int k = 0; k < PairCount; ++k) {
    SCOPED_TRACE(k);
    TBitmap& tile = *slots.FallbackTiles[k];
    const std::string number = std::to_string(k + 1);
    const int x0 = k + 1 < 10 ? 20 : 0;

    TBitmap reference;
    reference.SetWidth(80);
    reference.SetHeight(80);
    reference.Canvas().Font.Name = "TimesNewRoman";
    reference.Canvas().Font.Size = 50;
    const int boxRight = x0 + reference.Canvas().TextWidth(number);
    const int boxBottom = reference.Canvas().TextHeight(number);
    reference.Canvas().TextOut(x0, 0, number);

    int dark = 0;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 80; ++x) {
        const TColor c = tile.Canvas().Pixel(x, y);
        ASSERT_EQ(c, reference.Canvas().Pixel(x, y)) << "at " << x << "," << y;
        if (x < x0 || x >= boxRight || y >= boxBottom) {
          ASSERT_EQ(c, clWhite) << "outside the number's box at " << x << "," << y;
        }
        dark += IsDark(c);
      }
    }
    EXPECT_GT(dark, 50) << "the number is drawn dark";
  }
}

TEST_F(PictureSetTest, OneDigitNumbersStartAtTwentyTwoDigitsAtTheEdge) {
  WritePictures(scratch, 5);
  Load();
  const int six = LeftmostDark(*slots.FallbackTiles[5]);
  const int nine = LeftmostDark(*slots.FallbackTiles[8]);
  const int ten = LeftmostDark(*slots.FallbackTiles[9]);
  const int eighteen = LeftmostDark(*slots.FallbackTiles[17]);
  EXPECT_GE(six, 20);
  EXPECT_LT(six, 32);
  EXPECT_GE(nine, 20);
  EXPECT_LT(nine, 32);
  EXPECT_GE(ten, 0);
  EXPECT_LT(ten, 16);
  EXPECT_GE(eighteen, 0);
  EXPECT_LT(eighteen, 16);
}

TEST_F(PictureSetTest, MessageComesBeforeTheFirstTile) {
  WritePictures(scratch, 3);
  Load();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(tilesMadeBeforeMessage, 0);
}

TEST_F(PictureSetTest, TakesVisibleFilesAndLinksAndSkipsTheRest) {
  WritePicture(scratch, 0, "A.JPG");
  WritePicture(scratch, 1, "readonly.jpg");
  chmod(scratch.File("readonly.jpg").c_str(), 0444);
  WritePicture(scratch, 2, "target.dat");
  fs::create_symlink("target.dat", scratch.Path() / "link.jpg");
  WritePicture(scratch, 3, ".hidden.jpg");
  fs::create_directory(scratch.Path() / "x.jpg");
  fs::create_symlink("x.jpg", scratch.Path() / "folderlink.jpg");
  ASSERT_EQ(mkfifo(scratch.File("f.jpg").c_str(), 0644), 0);
  Load();

  EXPECT_EQ(messages, std::vector<std::string>{"Nur 3 von 18 Bildern gefunden"});
  std::multiset<int> widths;
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(slots.Pictures[k], nullptr);
    widths.insert(slots.Pictures[k]->Width());
  }
  EXPECT_EQ(widths, (std::multiset<int>{PictureWidth, PictureWidth + 1, PictureWidth + 2}));
  EXPECT_EQ(LoadedCount(), 3);
}

TEST_F(PictureSetTest, EmptyFileTakesASlotAsZeroByZero) {
  WritePictures(scratch, 4);
  scratch.WriteText("empty.jpg", "");
  const std::vector<std::string> order = SearchOrder(scratch);
  Load();

  EXPECT_EQ(messages, std::vector<std::string>{"Nur 5 von 18 Bildern gefunden"});
  const int k = SearchIndex(order, "empty.jpg");
  ASSERT_LT(k, 5);
  ASSERT_NE(slots.Pictures[k], nullptr);
  EXPECT_EQ(slots.Pictures[k]->Width(), 0);
  EXPECT_EQ(slots.Pictures[k]->Height(), 0);
  EXPECT_EQ(slots.FallbackTiles[k], nullptr);
}

TEST_F(PictureSetTest, EntriesBeyondTheEighteenthAreNeverOpened) {
  WritePictures(scratch, 25);
  const std::vector<std::string> order = SearchOrder(scratch);
  ASSERT_EQ(order.size(), 25u);
  // Opening any of these would fail the whole load.
  for (std::size_t i = 18; i < order.size(); ++i) {
    scratch.WriteText(order[i], "not a picture");
  }
  EXPECT_NO_THROW(Load());
  EXPECT_EQ(LoadedCount(), 18);
  EXPECT_TRUE(messages.empty());
}

TEST_F(PictureSetTest, BadFileEndsTheLoadAndLeavesItsSlotReleasable) {
  WritePictures(scratch, 6);
  scratch.WriteText("bad.jpg", "this is text, not a picture\n");
  const std::vector<std::string> order = SearchOrder(scratch);
  const int bad = SearchIndex(order, "bad.jpg");
  const int filesBefore = OpenFileCount();

  try {
    Load();
    FAIL() << "a text file loads as a picture";
  } catch (const EJPEG& error) {
    EXPECT_EQ(error.Message(), "JPEG-Fehler #53");
  }

  EXPECT_EQ(OpenFileCount(), filesBefore) << "the search or a file stays open";
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(LoadedCount(), bad + 1) << "slots up to the bad file, the bad one included";
  for (int k = 0; k <= bad; ++k) {
    EXPECT_NE(slots.Pictures[k], nullptr);
  }
  for (const TBitmap* tile : slots.FallbackTiles) {
    EXPECT_EQ(tile, nullptr);
  }
  ReleasePictureSet(slots);
  EXPECT_EQ(LoadedCount(), 0);
}

TEST_F(PictureSetTest, ReleaseNullsAllSlotsAndMayRunAgain) {
  for (const int files : {0, 7, 18}) {
    ScratchFolder folder;
    WritePictures(folder, files);
    Load(folder);
    ReleasePictureSet(slots);
    for (int k = 0; k < PairCount; ++k) {
      EXPECT_EQ(slots.Pictures[k], nullptr) << files << " files, slot " << k;
      EXPECT_EQ(slots.FallbackTiles[k], nullptr) << files << " files, slot " << k;
    }
    ReleasePictureSet(slots);
  }
}

TEST(ProgramFolderTest, BecomesCurrentWhenStartedElsewhere) {
  CurrentFolder start("/");
  MakeProgramFolderCurrent("");
  EXPECT_EQ(fs::current_path(), fs::canonical("/proc/self/exe").parent_path());
  EXPECT_TRUE(fs::is_regular_file("picture_set_test"));
}

TEST(ProgramFolderTest, AGivenFolderTakesItsPlaceOrIsNamedWhenItCannotBeOpened) {
  ScratchFolder scratch;
  CurrentFolder start("/");
  MakeProgramFolderCurrent(scratch.Path().string());
  EXPECT_EQ(fs::current_path(), fs::canonical(scratch.Path()));

  const std::string missing = scratch.File("fehlt");
  try {
    MakeProgramFolderCurrent(missing);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Ordner " + missing + " kann nicht geöffnet werden");
  }
  EXPECT_EQ(fs::current_path(), fs::canonical(scratch.Path()));

  MakeProgramFolderCurrent("");
  EXPECT_EQ(fs::current_path(), fs::canonical("/proc/self/exe").parent_path());
}

// A given folder that can be entered but not listed (mode 0311) cannot deal:
// it is named in the same error. Tried in a child process as an unprivileged
// user, since the superuser lists every folder.
TEST(ProgramFolderTest, AGivenFolderThatCannotBeListedIsNamed) {
  ScratchFolder scratch;
  fs::permissions(scratch.Path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string unlisted = scratch.File("nur-betreten");
  fs::create_directory(unlisted);
  fs::permissions(unlisted, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_exec |
                                fs::perms::others_exec);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(3);
    }
    try {
      MakeProgramFolderCurrent(unlisted);
      _exit(1);
    } catch (const Exception& e) {
      _exit(e.Message() == "Ordner " + unlisted + " kann nicht geöffnet werden" ? 0 : 2);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error, 2: another message, 3: no unprivileged user";
}

} // namespace
