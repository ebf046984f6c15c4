// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A photo library as people keep it: folders of folders, copies and bursts,
// a link loop; its copies made once, reused, renewed and never half used.

#include "deck/deal.h"
#include "deck/library.h"
#include "game/pair_count.h"
#include "tests/deck/photo_fixtures.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> RelativesOf(const Library& library) {
  std::vector<std::string> names;
  for (const UsablePhoto& photo : library.Photos)
    names.push_back(photo.Relative);
  return names;
}

struct Prepared {
  Library Result;
  int Made = 0; // copies made, as the progress reports saw them
};

Prepared Prepare(const ScratchFolder& place, bool flat = false) {
  Prepared run;
  fs::create_directories(place.File("cache"));
  run.Result = PrepareLibrary(
      place.File("photos"), flat, place.File("cache"), [&](int done, int) { run.Made = done; },
      nullptr);
  return run;
}

// photos/1.jpg ... count.jpg, a scene of its own each.
void MakeScenes(const ScratchFolder& place, unsigned count, int width, int height) {
  fs::create_directories(place.File("photos"));
  for (unsigned seed = 1; seed <= count; ++seed)
    SaveAs(Scene(seed, width, height), place.File("photos/" + std::to_string(seed) + ".jpg"),
           ".jpg");
}

// Photos in nested folders, one folder hidden, a hidden file, a link back to
// the top and a link to a folder searched already.
void MakeNestedLibrary(const ScratchFolder& place) {
  for (const char* folder : {"photos/2023/Sommer", "photos/2024", "photos/.thumbnails"})
    fs::create_directories(place.File(folder));
  SaveAs(Scene(1, 400, 300), place.File("photos/top.jpg"), ".jpg");
  SaveAs(Scene(2, 400, 300), place.File("photos/2023/Sommer/IMG_1.HEIC"), ".heic");
  SaveAs(Scene(3, 400, 300), place.File("photos/2024/screen.png"), ".png");
  SaveAs(Scene(4, 400, 300), place.File("photos/2024/web.webp"), ".webp");
  SaveAs(Scene(5, 400, 300), place.File("photos/.thumbnails/hidden.jpg"), ".jpg");
  SaveAs(Scene(6, 400, 300), place.File("photos/2024/.hidden.jpg"), ".jpg");
  fs::create_directory_symlink("../..", place.File("photos/2023/Sommer/zurück"));
  fs::create_directory_symlink("../2024", place.File("photos/2023/auch 2024"));
}

TEST(LibraryTest, FolderOfFoldersWithoutHiddenFilesOrLoops) {
  UseImageLibrary();
  ScratchFolder place;
  MakeNestedLibrary(place);
  Prepared run = Prepare(place);
  EXPECT_EQ(RelativesOf(run.Result),
            (std::vector<std::string>{"2023/Sommer/IMG_1.HEIC", "2023/auch 2024/screen.png",
                                      "2023/auch 2024/web.webp", "top.jpg"}))
      << "2024 searched once, by the name met first";
  ASSERT_EQ(run.Result.Skips.size(), 1u);
  EXPECT_EQ(run.Result.Skips[0].Relative, "2023/Sommer/zurück");
  EXPECT_EQ(run.Result.Skips[0].Reason, Skipped::Why::LinkLoop);
  EXPECT_EQ(run.Result.Groups, 4);
  for (const UsablePhoto& photo : run.Result.Photos)
    EXPECT_EQ(fs::path(photo.Copy).parent_path(), fs::path(place.File("cache"))) << photo.Relative;
}

TEST(LibraryTest, FlatSearchKeepsToTheTopFolder) {
  UseImageLibrary();
  ScratchFolder place;
  MakeNestedLibrary(place);
  EXPECT_EQ(RelativesOf(Prepare(place, true).Result), std::vector<std::string>{"top.jpg"});
}

// Exact copies count once; near-copies stay, but never two of one group in a
// deal.
TEST(LibraryTest, CopiesAndBurstsNeverShareADeal) {
  UseImageLibrary();
  ScratchFolder place;
  MakeScenes(place, 20, 600, 400);
  fs::create_directories(place.File("photos/Serie"));
  fs::copy_file(place.File("photos/1.jpg"), place.File("photos/Kopie von 1.jpg"));
  SaveAs(Scene(2, 300, 200), place.File("photos/2 klein.png"), ".png");
  for (int shot = 1; shot <= 3; ++shot)
    SaveAs(BurstOf(3, 600, 400), place.File("photos/Serie/3-" + std::to_string(shot) + ".jpg"),
           ".jpg");
  Prepared run = Prepare(place);
  const Library& library = run.Result;
  ASSERT_EQ(library.Duplicates.size(), 1u);
  EXPECT_EQ(library.Duplicates[0].Relative, "Kopie von 1.jpg");
  EXPECT_EQ(library.Duplicates[0].Kept, "1.jpg");
  EXPECT_EQ(library.Photos.size(), 24u);
  EXPECT_EQ(library.Groups, 20);
  EXPECT_EQ(library.NearCopies, 4);
  EXPECT_EQ(run.Made, 24) << "the exact copy was converted too";

  std::map<std::string, int> group, group_of_name;
  for (const UsablePhoto& photo : library.Photos) {
    group[photo.Copy] = photo.Group;
    group_of_name[photo.Relative] = photo.Group;
  }
  EXPECT_EQ(group_of_name["2.jpg"], group_of_name["2 klein.png"]);
  EXPECT_EQ(group_of_name["Serie/3-1.jpg"], group_of_name["3.jpg"]);
  EXPECT_EQ(group_of_name["Serie/3-3.jpg"], group_of_name["3.jpg"]);
  std::mt19937_64 random(42);
  std::set<std::string> ever;
  for (int deal = 0; deal < 200; ++deal) {
    std::vector<std::string> copies = DrawDeal(library.Photos, random);
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(PairCount));
    std::set<int> groups;
    for (const std::string& copy : copies)
      groups.insert(group[copy]);
    ASSERT_EQ(groups.size(), copies.size()) << "two look-alikes in deal " << deal;
    ever.insert(copies.begin(), copies.end());
  }
  EXPECT_EQ(ever.size(), library.Photos.size()) << "some photo never dealt";
}

TEST(LibraryTest, CopiesReusedWhileUnchangedAndRenewedAfterAChange) {
  UseImageLibrary();
  ScratchFolder place;
  MakeScenes(place, 3, 600, 400);
  Prepared first = Prepare(place);
  ASSERT_EQ(first.Made, 3);
  struct stat before {};
  ASSERT_EQ(stat(first.Result.Photos[1].Copy.c_str(), &before), 0);

  Prepared again = Prepare(place);
  EXPECT_EQ(again.Made, 0) << "copies made again for unchanged photos";
  EXPECT_EQ(RelativesOf(again.Result), RelativesOf(first.Result));
  struct stat after {};
  ASSERT_EQ(stat(again.Result.Photos[1].Copy.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);

  // 2.jpg now holds another picture; 3.jpg is gone.
  SaveAs(Scene(9, 600, 400), place.File("photos/2.jpg"), ".jpg");
  fs::remove(place.File("photos/3.jpg"));
  Prepared changed = Prepare(place);
  EXPECT_EQ(changed.Made, 1);
  EXPECT_EQ(RelativesOf(changed.Result), (std::vector<std::string>{"1.jpg", "2.jpg"}));
  std::array<int, 3> copied = PixelAt(changed.Result.Photos[1].Copy, 10, 10);
  std::array<int, 3> photo = PixelAt(place.File("photos/2.jpg"), 10, 10);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(copied[c], photo[c], 8) << "the copy of the old 2.jpg is still used";
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(place.File("cache")))
    files.insert(entry.path().filename().string());
  files.erase(".lock");
  EXPECT_EQ(files.size(), 4u) << "copies of photos gone or changed are kept";
}

// A run stopped part way (Ctrl-C) leaves only whole copies, and the next run
// makes the rest; a half-written file left by a killed run is never used.
TEST(LibraryTest, StoppedRunLeavesTheCacheConsistent) {
  UseImageLibrary();
  ScratchFolder place;
  MakeScenes(place, 30, 1600, 1200);
  fs::create_directories(place.File("cache"));
  std::atomic<bool> stop{false};
  Library stopped = PrepareLibrary(
      place.File("photos"), false, place.File("cache"),
      [&](int done, int) {
        if (done >= 3)
          stop = true;
      },
      &stop);
  EXPECT_TRUE(stopped.Stopped);
  EXPECT_LT(stopped.Photos.size(), 30u);
  // What a run killed in the middle of writing leaves behind.
  for (const auto& entry : fs::directory_iterator(place.File("cache"))) {
    std::string name = entry.path().filename().string();
    if (name.ends_with(".jpg")) {
      place.WriteText("cache/" + name + ".tmp-1-2", "half");
      break;
    }
  }
  Prepared rest = Prepare(place);
  EXPECT_FALSE(rest.Result.Stopped);
  for (const LeftOut& refused : rest.Result.Refused)
    ADD_FAILURE() << refused.Relative << " refused: " << static_cast<int>(refused.Why);
  for (const Duplicate& duplicate : rest.Result.Duplicates)
    ADD_FAILURE() << duplicate.Relative << " taken for " << duplicate.Kept;
  ASSERT_EQ(rest.Result.Photos.size(), 30u);
  EXPECT_EQ(rest.Made, 30 - static_cast<int>(stopped.Photos.size()));
  for (const UsablePhoto& photo : rest.Result.Photos) {
    vips::VImage copy = vips::VImage::new_from_file(
        photo.Copy.c_str(), vips::VImage::option()->set("fail_on", VIPS_FAIL_ON_WARNING));
    EXPECT_NO_THROW(copy.avg()) << photo.Relative;
  }
  for (const auto& entry : fs::directory_iterator(place.File("cache")))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
}

} // namespace
