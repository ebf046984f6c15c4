// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/file_search.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <cstdint>
#include <dirent.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every name the search delivers for pattern in the current folder, in order.
std::vector<std::string> SearchAll(const std::string& pattern) {
  std::vector<std::string> names;
  TSearchRec rec;
  for (int result = FindFirst(pattern, rec); result == 0; result = FindNext(rec)) {
    names.push_back(rec.Name);
  }
  EXPECT_EQ(rec.FindHandle, nullptr) << "a search that delivered nothing more is ended";
  FindClose(rec);
  return names;
}

// The names of the current folder in the order the system lists them.
std::vector<std::string> ListedOrder() {
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  while (dirent* entry = readdir(dir)) {
    names.emplace_back(entry->d_name);
  }
  closedir(dir);
  return names;
}

class FindTest : public ::testing::Test {
protected:
  ScratchFolder scratch;
};

TEST_F(FindTest, PatternsIgnoreLetterCase) {
  for (const char* name :
       {"a.jpg", "B.JPG", "c.Jpg", "dd.jpg", "e.jpeg", "f.jpg.txt", "gjpg", "\xC3\xA4.jpg"}) {
    scratch.WriteText(name, "x");
  }
  CurrentFolder here(scratch.Path());
  const struct {
    std::string pattern;
    std::set<std::string> names;
  } cases[] = {
      {"*.jpg", {"a.jpg", "B.JPG", "c.Jpg", "dd.jpg", "\xC3\xA4.jpg"}},
      {"*.JPG", {"a.jpg", "B.JPG", "c.Jpg", "dd.jpg", "\xC3\xA4.jpg"}},
      {"?.jpg", {"a.jpg", "B.JPG", "c.Jpg", "\xC3\xA4.jpg"}},
      {"??.jpg", {"dd.jpg"}},
      {"b.jpg", {"B.JPG"}},
      {"*jpg", {"a.jpg", "B.JPG", "c.Jpg", "dd.jpg", "gjpg", "\xC3\xA4.jpg"}},
      {"*.jp?", {"a.jpg", "B.JPG", "c.Jpg", "dd.jpg", "\xC3\xA4.jpg"}},
      {"*.jpg*", {"a.jpg", "B.JPG", "c.Jpg", "dd.jpg", "f.jpg.txt", "\xC3\xA4.jpg"}},
      {"*.png", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> found = SearchAll(c.pattern);
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), c.names) << c.pattern;
    EXPECT_EQ(found.size(), c.names.size()) << c.pattern << ": an entry delivered twice";
  }
}

TEST_F(FindTest, DeliversOnlyVisibleRegularFilesAfterLinks) {
  scratch.WriteText("plain.jpg", "12345");
  scratch.WriteText("readonly.jpg", "x");
  chmod(scratch.File("readonly.jpg").c_str(), 0444);
  scratch.WriteText("unreadable.jpg", "x");
  chmod(scratch.File("unreadable.jpg").c_str(), 0);
  scratch.WriteText(".hidden.jpg", "x");
  fs::create_directory(scratch.Path() / "folder.jpg");
  ASSERT_EQ(mkfifo(scratch.File("fifo.jpg").c_str(), 0644), 0);
  fs::create_symlink("plain.jpg", scratch.Path() / "tofile.jpg");
  fs::create_symlink("folder.jpg", scratch.Path() / "tofolder.jpg");
  fs::create_symlink("nowhere.jpg", scratch.Path() / "dangling.jpg");
  fs::create_symlink("fifo.jpg", scratch.Path() / "tofifo.jpg");
  CurrentFolder here(scratch.Path());

  const std::vector<std::string> found = SearchAll("*.jpg");
  const std::set<std::string> expected = {"plain.jpg", "readonly.jpg", "unreadable.jpg",
                                          "tofile.jpg"};
  EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), expected);

  std::vector<std::string> listed = ListedOrder();
  std::erase_if(listed, [&](const std::string& name) { return !expected.contains(name); });
  EXPECT_EQ(found, listed) << "entries come in the order the folder lists them";
}

TEST_F(FindTest, RecordCarriesTheNameOfTheLinkAndEndsAtTheEnd) {
  scratch.WriteText("data.bin", "12345");
  fs::create_symlink("data.bin", scratch.Path() / "link.jpg");
  CurrentFolder here(scratch.Path());
  TSearchRec rec;
  ASSERT_EQ(FindFirst("*.jpg", rec), 0);
  EXPECT_EQ(rec.Name, "link.jpg");
  EXPECT_NE(FindNext(rec), 0);
  EXPECT_NE(FindNext(rec), 0) << "asking again after the end stays at the end";
  FindClose(rec);
  FindClose(rec);
}

TEST_F(FindTest, EmptyOrUnreadableFolderDeliversNothing) {
  {
    CurrentFolder here(scratch.Path());
    TSearchRec rec;
    EXPECT_NE(FindFirst("*", rec), 0);
    EXPECT_EQ(rec.FindHandle, nullptr);
    FindClose(rec);
  }
  const fs::path locked = scratch.Path() / "locked";
  fs::create_directory(locked);
  scratch.WriteText("locked/a.jpg", "x");
  CurrentFolder here(locked);
  chmod(locked.c_str(), 0300);
  if (geteuid() != 0) {
    EXPECT_TRUE(SearchAll("*.jpg").empty());
  }
  chmod(locked.c_str(), 0700);
}

TEST_F(FindTest, ClosingAnOpenSearchEndsIt) {
  scratch.WriteText("a.jpg", "x");
  scratch.WriteText("b.jpg", "x");
  CurrentFolder here(scratch.Path());
  TSearchRec rec;
  ASSERT_EQ(FindFirst("*.jpg", rec), 0);
  ASSERT_NE(rec.FindHandle, nullptr);
  FindClose(rec);
  EXPECT_EQ(rec.FindHandle, nullptr);
  EXPECT_NE(FindNext(rec), 0);
  FindClose(rec);
}

} // namespace
