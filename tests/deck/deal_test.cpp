// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A start's deal: copies made once and reused while the photo is unchanged
// (renamed or not), a cut copy made again, only a photo's own fault
// remembered, no two look-alikes or exact copies in a deal, and the photos not
// shown lately first.

#include "deck/deal.h"
#include "game/pair_count.h"
#include "tests/deck/photo_fixtures.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A deck's library and cache in a scratch folder, and the starts made on it.
struct Deck {
  ScratchFolder Place;
  DealHistory History;
  std::mt19937_64 Random{7};
  int Made = 0; // copies asked of the maker in the latest start

  Deck() {
    UseImageLibrary();
    fs::create_directories(Place.File("photos"));
  }
  void Scenes(unsigned count, int width = 96, int height = 64) {
    for (unsigned seed = 1; seed <= count; ++seed)
      SaveAs(Scene(seed, width, height), Photo(std::to_string(seed) + ".jpg"), ".jpg");
  }
  std::string Photo(const std::string& name) const { return Place.File("photos/" + name); }

  // One start: the folder indexed, the deal drawn through make.
  Deal Start(const CopyMaker& make = MakeCopies) {
    PhotoIndex index = IndexFolder(Place.File("photos"), false, nullptr).Index;
    CopyCache cache(Place.File("cache"));
    Made = 0;
    CopyMaker counted = [&](const std::vector<CopyTask>& tasks, const CopyLimits& limits,
                            const CopyProgress& progress, const std::atomic<bool>* stop) {
      Made += static_cast<int>(tasks.size());
      return make(tasks, limits, progress, stop);
    };
    Deal deal = DrawDeal(index, cache, History, Random, CopyLimits{}, nullptr, nullptr, counted);
    EXPECT_EQ(cache.Save(), 0);
    return deal;
  }
};

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_ino;
}

ino_t InodeOfOpen(int fd) {
  struct stat info {};
  fstat(fd, &info);
  return info.st_ino;
}

// MakeCopies, but the task of one photo ends with fault instead.
CopyMaker FailingFor(const std::string& photo, CopyFault fault, int* asked = nullptr) {
  ino_t inode = InodeOf(photo);
  return [=](const std::vector<CopyTask>& tasks, const CopyLimits& limits,
             const CopyProgress& progress, const std::atomic<bool>* stop) {
    std::vector<CopyOutcome> outcomes = MakeCopies(tasks, limits, progress, stop);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      if (InodeOfOpen(tasks[i].Photo) != inode)
        continue;
      if (asked)
        ++*asked;
      outcomes[i] = CopyOutcome{};
      outcomes[i].Fault = fault;
      outcomes[i].Error = fault == CopyFault::WriteFailed ? ENOSPC : EIO;
      if (fault == CopyFault::Refused)
        outcomes[i].Result.Why = Refusal::Damaged;
    }
    return outcomes;
  };
}

TEST(DealTest, CopiesReusedWhileUnchangedEvenRenamedAndRemadeWhenChanged) {
  Deck deck;
  deck.Scenes(3);
  EXPECT_EQ(deck.Start().Copies.size(), 3u);
  EXPECT_EQ(deck.Made, 3);
  EXPECT_EQ(deck.Start().Copies.size(), 3u);
  EXPECT_EQ(deck.Made, 0) << "copies made again for unchanged photos";

  fs::create_directories(deck.Photo("umbenannt"));
  fs::rename(deck.Photo("1.jpg"), deck.Photo("umbenannt/eins.jpg"));
  EXPECT_EQ(deck.Start().Copies.size(), 3u);
  EXPECT_EQ(deck.Made, 0) << "a renamed photo lost its copy";

  SaveAs(Scene(9, 96, 64), deck.Photo("2.jpg"), ".jpg");
  Deal changed = deck.Start();
  EXPECT_EQ(deck.Made, 1);
  PhotoIndex index = IndexFolder(deck.Place.File("photos"), false, nullptr).Index;
  auto two = std::find_if(index.Photos.begin(), index.Photos.end(),
                          [](const IndexedPhoto& photo) { return photo.Relative == "2.jpg"; });
  ASSERT_NE(two, index.Photos.end());
  std::string copy = CopyCache(deck.Place.File("cache")).CopyPath(two->Id);
  EXPECT_EQ(std::count(changed.Copies.begin(), changed.Copies.end(), copy), 1);
  std::array<int, 3> seen = PixelAt(copy, 5, 5), photo = PixelAt(deck.Photo("2.jpg"), 5, 5);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(seen[c], photo[c], 12) << "the copy of the old 2.jpg is still used";
}

TEST(DealTest, CopyCutShortIsMadeAgainBeforeUse) {
  Deck deck;
  deck.Scenes(2);
  Deal first = deck.Start();
  ASSERT_EQ(first.Copies.size(), 2u);
  fs::resize_file(first.Copies[0], 100);
  Deal second = deck.Start();
  EXPECT_EQ(deck.Made, 1);
  ASSERT_EQ(second.Copies.size(), 2u);
  for (const std::string& copy : second.Copies)
    EXPECT_GT(fs::file_size(copy), 100u) << copy;
}

// A photo put in place of by a FIFO since set-up is passed over with a word,
// never waited on (an open for reading would wait for a writer).
TEST(DealTest, FifoInAPhotosPlaceIsPassedOverWithoutWaiting) {
  Deck deck;
  deck.Scenes(2);
  PhotoIndex index = IndexFolder(deck.Place.File("photos"), false, nullptr).Index;
  ASSERT_EQ(index.Photos.size(), 2u);
  fs::remove(deck.Photo("1.jpg"));
  ASSERT_EQ(mkfifo(deck.Photo("1.jpg").c_str(), 0600), 0);
  CopyCache cache(deck.Place.File("cache"));
  Deal deal = DrawDeal(index, cache, deck.History, deck.Random, CopyLimits{}, nullptr, nullptr);
  EXPECT_EQ(deal.Copies.size(), 1u);
  ASSERT_EQ(deal.Lines.size(), 1u);
  EXPECT_NE(deal.Lines[0].find("1.jpg"), std::string::npos) << deal.Lines[0];
}

struct FaultCase {
  const char* Name;
  CopyFault Fault;
  const char* Said; // in the start's line
  bool Remembered;  // the photo is not tried again while unchanged
};

class FaultTest : public testing::TestWithParam<FaultCase> {};

// A fault of memory, disk or decoder process costs the photo this start only;
// the decoder's verdict on the photo's data stays until the file changes.
TEST_P(FaultTest, OnlyThePhotosOwnFaultIsRemembered) {
  Deck deck;
  deck.Scenes(4);
  const std::string bad = deck.Photo("3.jpg");
  int asked = 0;
  Deal first = deck.Start(FailingFor(bad, GetParam().Fault, &asked));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(first.Copies.size(), 3u);
  ASSERT_FALSE(first.Lines.empty());
  EXPECT_NE(first.Lines[0].find(GetParam().Said), std::string::npos) << first.Lines[0];

  asked = 0;
  deck.Start(FailingFor(bad, GetParam().Fault, &asked));
  EXPECT_EQ(asked, GetParam().Remembered ? 0 : 1) << "tried again, or not, while unchanged";
  Deal third = deck.Start();
  EXPECT_EQ(third.Copies.size(), GetParam().Remembered ? 3u : 4u);

  // Changed, the photo is tried afresh.
  SaveAs(Scene(30, 96, 64), bad, ".jpg");
  EXPECT_EQ(deck.Start().Copies.size(), 4u);
}

void PrintTo(const FaultCase& fault, std::ostream* out) {
  *out << fault.Name;
}

const FaultCase FaultCases[] = {
    {"OutOfMemory", CopyFault::OutOfMemory, "not enough memory for 3.jpg", false},
    {"DiskFull", CopyFault::WriteFailed, "no space left in", false},
    {"ReadFailed", CopyFault::ReadFailed, "3.jpg: cannot be read", false},
    {"Crashed", CopyFault::Crashed, "3.jpg: the decoder crashed", false},
    {"TimedOut", CopyFault::TimedOut, "3.jpg: decoding took too long", false},
    {"Refused", CopyFault::Refused, "3.jpg: damaged or incomplete", true},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, testing::ValuesIn(FaultCases),
                         [](const testing::TestParamInfo<FaultCase>& entry) {
                           return std::string(entry.param.Name);
                         });

// Exact copies are told by the bytes of the photos drawn: a copied file and a
// hard link of one photo never share a deal with it.
TEST(DealTest, ExactCopiesNeverShareADeal) {
  Deck deck;
  deck.Scenes(2);
  fs::copy_file(deck.Photo("1.jpg"), deck.Photo("Kopie von 1.jpg"));
  fs::create_hard_link(deck.Photo("1.jpg"), deck.Photo("auch 1.jpg"));
  for (int run = 0; run < 4; ++run) {
    Deal deal = deck.Start();
    EXPECT_EQ(deal.Copies.size(), 2u);
    EXPECT_EQ(deal.ExactCopies, 2);
  }
}

// Look-alikes are kept apart pair by pair: no two photos of a deal look
// alike, whatever the measure finds alike, and distinct scenes all get dealt.
TEST(DealTest, NoTwoLookAlikesInADeal) {
  Deck deck;
  deck.Scenes(20, 120, 80);
  fs::create_directories(deck.Photo("Serie"));
  for (int shot = 1; shot <= 3; ++shot)
    SaveAs(BurstOf(3, 120, 80), deck.Photo("Serie/3-" + std::to_string(shot) + ".jpg"), ".jpg");
  SaveAs(Scene(2, 60, 40), deck.Photo("2 klein.png"), ".png");
  std::set<std::string> ever;
  for (int run = 0; run < 6; ++run) {
    PhotoIndex index = IndexFolder(deck.Place.File("photos"), false, nullptr).Index;
    Deal deal = deck.Start();
    ASSERT_EQ(static_cast<int>(deal.Copies.size()), PairCount);
    CopyCache cache(deck.Place.File("cache"));
    std::vector<Likeness> looks;
    for (const IndexedPhoto& photo : index.Photos) {
      const CacheRecord* record = cache.Find(photo.Id);
      if (!record)
        continue; // not drawn yet
      bool dealt = std::count(deal.Copies.begin(), deal.Copies.end(), cache.CopyPath(photo.Id));
      if (dealt)
        looks.push_back(record->Seen);
    }
    for (std::size_t a = 0; a < looks.size(); ++a)
      for (std::size_t b = a + 1; b < looks.size(); ++b)
        EXPECT_FALSE(LookAlike(looks[a], looks[b])) << "two look-alikes in deal " << run;
    ever.insert(deal.Copies.begin(), deal.Copies.end());
  }
  EXPECT_GE(ever.size(), 20u) << "distinct scenes were set aside";
}

TEST(DealTest, PhotosNotShownLatelyComeFirst) {
  Deck deck;
  deck.Scenes(40);
  std::vector<std::set<std::string>> deals;
  for (int run = 0; run < 3; ++run) {
    Deal deal = deck.Start();
    ASSERT_EQ(static_cast<int>(deal.Copies.size()), PairCount);
    deals.emplace_back(deal.Copies.begin(), deal.Copies.end());
  }
  auto shared = [&](int a, int b) {
    return std::count_if(deals[a].begin(), deals[a].end(),
                         [&](const std::string& copy) { return deals[b].count(copy) > 0; });
  };
  EXPECT_EQ(shared(0, 1), 0);
  // The third: the 4 never shown, then those shown longest ago.
  EXPECT_EQ(shared(0, 2), 14);
  EXPECT_EQ(shared(1, 2), 0);
}

} // namespace
