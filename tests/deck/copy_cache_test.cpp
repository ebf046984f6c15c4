// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A deck's cache of copies: bounded by count and by bytes, the copies used
// longest ago pruned first, and nothing kept that no record names.

#include "deck/copy_cache.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A record of a copy of bytes bytes, its file written as a whole JPEG.
CacheRecord Copied(CopyCache& cache, std::uint64_t inode, std::int64_t bytes) {
  CacheRecord record;
  record.Photo = {1, inode, 1000, 1};
  record.CopyBytes = bytes;
  std::string jpeg(static_cast<std::size_t>(bytes), '\0');
  jpeg[0] = '\xff', jpeg[1] = '\xd8', jpeg[2] = '\xff';
  jpeg[jpeg.size() - 2] = '\xff', jpeg[jpeg.size() - 1] = '\xd9';
  std::ofstream(cache.CopyPath(record.Photo), std::ios::binary) << jpeg;
  return record;
}

struct BoundCase {
  const char* Name;
  std::int64_t Bytes;    // of each copy
  std::size_t Older;     // copies of a first start
  std::size_t Newer;     // copies of a second start
  std::size_t KeptOlder; // of the first start's after the second
};

void PrintTo(const BoundCase& bound, std::ostream* out) {
  *out << bound.Name;
}

class BoundTest : public testing::TestWithParam<BoundCase> {};

TEST_P(BoundTest, OldestCopiesGoFirst) {
  const BoundCase& bound = GetParam();
  ScratchFolder place;
  {
    CopyCache cache(place.File("cache"));
    for (std::uint64_t i = 0; i < bound.Older; ++i)
      cache.Remember(Copied(cache, i, bound.Bytes));
    ASSERT_EQ(cache.Save(), 0);
  }
  {
    CopyCache cache(place.File("cache"));
    for (std::uint64_t i = 0; i < bound.Newer; ++i)
      cache.Remember(Copied(cache, 100000 + i, bound.Bytes));
    ASSERT_EQ(cache.Save(), 0);
  }
  CopyCache cache(place.File("cache"));
  std::size_t older = 0, newer = 0;
  for (std::uint64_t i = 0; i < bound.Older; ++i) {
    const CacheRecord* record = cache.Find({1, i, 1000, 1});
    older += record != nullptr;
    EXPECT_EQ(fs::exists(cache.CopyPath({1, i, 1000, 1})), record != nullptr) << i;
  }
  for (std::uint64_t i = 0; i < bound.Newer; ++i) {
    const CacheRecord* record = cache.Find({1, 100000 + i, 1000, 1});
    newer += record && cache.CopyIsWhole(*record);
  }
  EXPECT_EQ(newer, bound.Newer) << "a copy of the latest start was pruned";
  EXPECT_EQ(older, bound.KeptOlder);
}

const BoundCase BoundCases[] = {
    {"ByCount", 64, 10, MaxCachedCopies - 4, 4},
    {"ByBytes", 1 << 20, 10, 195, 5},
    {"WithinBounds", 64, 10, 20, 10},
};

INSTANTIATE_TEST_SUITE_P(Bounds, BoundTest, testing::ValuesIn(BoundCases),
                         [](const testing::TestParamInfo<BoundCase>& entry) {
                           return std::string(entry.param.Name);
                         });

TEST(CopyCacheTest, FilesNoRecordNamesAreRemoved) {
  ScratchFolder place;
  fs::create_directories(place.File("cache"));
  // What an older version and a run cut short leave behind.
  place.WriteText("cache/0123456789abcdef.info", "zwikko-deck copy 1\n");
  place.WriteText("cache/0123456789abcdef.jpg", "\xff\xd8\xff");
  place.WriteText("cache/.tmp-Ab12Cd", "half");
  CopyCache cache(place.File("cache"));
  CacheRecord kept = Copied(cache, 7, 64);
  cache.Remember(kept);
  ASSERT_EQ(cache.Save(), 0);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(place.File("cache")))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{".lock", "copies",
                                          fs::path(cache.CopyPath(kept.Photo)).filename()}));
}

} // namespace
