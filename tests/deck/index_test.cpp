// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A deck's index: photos told from other files by their first bytes alone,
// folders of folders walked without hidden entries or loops, and names of any
// bytes kept whole through the index file.

#include "deck/photo_index.h"
#include "deck/photo_kind.h"
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct KindCase {
  const char* Name;
  std::string Start;
  FileKind Kind;
};

std::string Bytes(const char* text, std::size_t size) {
  return std::string(text, size);
}

void PrintTo(const KindCase& kind, std::ostream* out) {
  *out << kind.Name;
}

class KindTest : public testing::TestWithParam<KindCase> {};

TEST_P(KindTest, ToldByTheFirstBytes) {
  const std::string& start = GetParam().Start;
  EXPECT_EQ(FileKindOf(reinterpret_cast<const unsigned char*>(start.data()), start.size()),
            GetParam().Kind);
}

const KindCase KindCases[] = {
    {"Jpeg",
     Bytes("\xff\xd8\xff\xe1\0\x10"
           "Exif",
           10),
     FileKind::Photo},
    {"Png", Bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), FileKind::Photo},
    {"Webp", Bytes("RIFF\0\0\0\0WEBPVP8 ", 16), FileKind::Photo},
    {"TiffLittleEndian", Bytes("II*\0\x08\0\0\0", 8), FileKind::Photo},
    {"TiffBigEndian", Bytes("MM\0*\0\0\0\x08", 8), FileKind::Photo},
    {"JxlCodestream", Bytes("\xff\x0a\xfa", 3), FileKind::Photo},
    {"JxlContainer", Bytes("\0\0\0\x0cJXL \r\n\x87\n", 12), FileKind::Photo},
    {"Heic",
     Bytes("\0\0\0\x18"
           "ftypheic\0\0\0\0mif1heic",
           24),
     FileKind::Photo},
    {"HeifMif1",
     Bytes("\0\0\0\x18"
           "ftypmif1\0\0\0\0mif1heic",
           24),
     FileKind::Photo},
    {"Avif",
     Bytes("\0\0\0\x1c"
           "ftypavif\0\0\0\0avifmif1",
           24),
     FileKind::Photo},
    {"QuickTimeVideo",
     Bytes("\0\0\0\x14"
           "ftypqt  \0\0\0\0qt  ",
           20),
     FileKind::NotAPhoto},
    {"Mp4Video",
     Bytes("\0\0\0\x18"
           "ftypisom\0\0\x02\0isomiso2",
           24),
     FileKind::NotAPhoto},
    {"Mp4Heic3gp",
     Bytes("\0\0\0\x18"
           "ftyp3gp4\0\0\0\0",
           16),
     FileKind::NotAPhoto},
    {"Gif", Bytes("GIF89a\x10\0", 8), FileKind::NotAPhoto},
    {"Bmp", Bytes("BM\x36\0\0\0", 6), FileKind::NotAPhoto},
    {"Psd", Bytes("8BPS\0\x01", 6), FileKind::NotAPhoto},
    {"Svg", Bytes("<svg xmlns=", 11), FileKind::NotAPhoto},
    {"AaeSidecar", Bytes("<?xml version=", 14), FileKind::NotAPhoto},
    {"CutJpegMarker", Bytes("\xff\xd8", 2), FileKind::NotAPhoto},
    {"Empty", "", FileKind::Empty},
};

INSTANTIATE_TEST_SUITE_P(Files, KindTest, testing::ValuesIn(KindCases),
                         [](const testing::TestParamInfo<KindCase>& entry) {
                           return std::string(entry.param.Name);
                         });

void Write(const ScratchFolder& place, const std::string& name, const std::string& bytes) {
  fs::create_directories(fs::path(place.File(name)).parent_path());
  std::ofstream(place.File(name), std::ios::binary) << bytes;
}

const std::string Jpeg = Bytes("\xff\xd8\xff\xe0\0\x10JFIF", 10);

std::vector<std::string> NamesOf(const PhotoIndex& index) {
  std::vector<std::string> names;
  for (const IndexedPhoto& photo : index.Photos)
    names.push_back(photo.Relative);
  return names;
}

// Folders of folders, a hidden folder and file, a link back to the top and a
// link to a folder searched already; nothing decoded, so a cut photo counts.
TEST(IndexTest, FolderOfFoldersWithoutHiddenEntriesOrLoops) {
  ScratchFolder place;
  Write(place, "photos/top.jpg", Jpeg);
  Write(place, "photos/2023/Sommer/IMG_1.HEIC",
        Bytes("\0\0\0\x18"
              "ftypheic\0\0\0\0mif1heic",
              24));
  Write(place, "photos/2024/screen.png", Bytes("\x89PNG\r\n\x1a\n", 8));
  Write(place, "photos/2024/clip.MOV",
        Bytes("\0\0\0\x14"
              "ftypqt  \0\0\0\0qt  ",
              20));
  Write(place, "photos/2024/leer.jpg", "");
  Write(place, "photos/.thumbnails/hidden.jpg", Jpeg);
  Write(place, "photos/2024/.hidden.jpg", Jpeg);
  fs::create_directory_symlink("../..", place.File("photos/2023/Sommer/zurück"));
  fs::create_directory_symlink("../2024", place.File("photos/2023/auch 2024"));

  IndexRun run = IndexFolder(place.File("photos"), false, nullptr);
  EXPECT_EQ(NamesOf(run.Index), (std::vector<std::string>{"2023/Sommer/IMG_1.HEIC",
                                                          "2023/auch 2024/screen.png", "top.jpg"}))
      << "2024 searched once, by the name met first";
  ASSERT_EQ(run.Skips.size(), 1u);
  EXPECT_EQ(run.Skips[0].Relative, "2023/Sommer/zurück");
  EXPECT_EQ(run.Skips[0].Reason, Skipped::Why::LinkLoop);
  ASSERT_EQ(run.Out.size(), 2u);
  EXPECT_EQ(run.Out[0].Relative, "2023/auch 2024/clip.MOV");
  EXPECT_EQ(run.Out[0].Reason, IndexedOut::Why::NotAPhoto);
  EXPECT_EQ(run.Out[1].Reason, IndexedOut::Why::Empty);

  EXPECT_EQ(NamesOf(IndexFolder(place.File("photos"), true, nullptr).Index),
            std::vector<std::string>{"top.jpg"});
}

TEST(IndexTest, NamesOfAnyBytesSurviveTheIndexFile) {
  ScratchFolder place;
  const std::vector<std::string> names = {"Zeile\neins.jpg", "\x1b[31mrot.jpg",
                                          "caf\xe9/Latin-1.jpg", "back\\slash.jpg"};
  for (const std::string& name : names)
    Write(place, "photos/" + name, Jpeg);
  IndexRun run = IndexFolder(place.File("photos"), false, nullptr);
  ASSERT_EQ(run.Index.Photos.size(), names.size());
  ASSERT_EQ(SaveIndex(place.File("index"), run.Index), 0);
  std::optional<PhotoIndex> read = LoadIndex(place.File("index"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Folder, place.File("photos"));
  EXPECT_EQ(NamesOf(*read), NamesOf(run.Index));
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(read->Photos[i].Id, run.Index.Photos[i].Id);

  // An index file cut short is no index: the deck is indexed afresh.
  fs::resize_file(place.File("index"), fs::file_size(place.File("index")) - 3);
  EXPECT_FALSE(LoadIndex(place.File("index")));
}

// A file whose path is longer than the system opens is named, not dropped.
TEST(IndexTest, PathTooLongToOpenIsReported) {
  ScratchFolder place;
  fs::create_directories(place.File("photos"));
  Write(place, "photos/short.jpg", Jpeg);
  CurrentFolder inside(place.File("photos"));
  const std::string step(200, 'd');
  std::string relative;
  for (int depth = 0; depth < 24; ++depth) {
    ASSERT_EQ(mkdir(step.c_str(), 0755), 0);
    ASSERT_EQ(chdir(step.c_str()), 0);
    relative += (relative.empty() ? "" : "/") + step;
  }
  std::ofstream("deep.jpg", std::ios::binary) << Jpeg;
  IndexRun run = IndexFolder(place.File("photos"), false, nullptr);
  EXPECT_EQ(NamesOf(run.Index), std::vector<std::string>{"short.jpg"});
  ASSERT_EQ(run.Skips.size(), 1u);
  EXPECT_EQ(run.Skips[0].Reason, Skipped::Why::NameTooLong);
  EXPECT_EQ(relative.rfind(run.Skips[0].Relative, 0), 0u) << run.Skips[0].Relative;
  // Removed by a tool that walks by descriptors, as paths this long need.
  EXPECT_EQ(std::system(("rm -rf '" + place.File("photos") + "/" + step + "'").c_str()), 0);
}

} // namespace
