// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/folders.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(SplitPathTest, FolderEndsAtLastSlashAndDriveIsEmpty) {
  const std::string longFolder = "/" + std::string(150, 'd') + "/";
  const struct {
    std::string path, folder;
  } cases[] = {
      {"/a/b/c.exe", "/a/b/"},
      {"c.exe", ""},
      {"/", "/"},
      {"", ""},
      {"/a/b/", "/a/b/"},
      {"rel/x", "rel/"},
      {longFolder + "zwikko", longFolder},
  };
  for (const auto& c : cases) {
    std::string drive = "stale", folder = "stale";
    SplitPath(c.path, drive, folder);
    EXPECT_EQ(drive, "") << c.path;
    EXPECT_EQ(folder, c.folder) << c.path;
  }
}

TEST(ProgramFilePathTest, NamesThisTestExecutableWithLinksResolved) {
  const fs::path path = ProgramFilePath();
  ASSERT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.filename(), "folders_test");
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(path, fs::canonical(path));
}

TEST(ChDirTest, ChangesFolderAndIgnoresFailure) {
  ScratchFolder scratch;
  CurrentFolder keep(fs::current_path());
  ChDir(scratch.Path().string());
  EXPECT_EQ(fs::current_path(), fs::canonical(scratch.Path()));
  ChDir((scratch.Path() / "missing").string());
  ChDir("");
  EXPECT_EQ(fs::current_path(), fs::canonical(scratch.Path()));
}

TEST(DirectoryReadableTest, OnlyAFolderThatCanBeListed) {
  ScratchFolder scratch;
  scratch.WriteText("datei.jpg", "x");
  const struct {
    std::string path;
    bool readable;
  } cases[] = {
      {scratch.Path().string(), true},    {".", true}, {scratch.File("fehlt"), false},
      {scratch.File("datei.jpg"), false}, {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectoryReadable(c.path), c.readable) << c.path;
  }
}

} // namespace
