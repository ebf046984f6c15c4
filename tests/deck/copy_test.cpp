// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The card-ready copy of one photo: every format told by content, upright,
// in sRGB, no larger than a card needs; bad input refused by name, in bounded
// time and memory.

#include "deck/copy.h"
#include "tests/deck/photo_fixtures.h"
#include "tests/support/scratch_folder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using vips::VImage;

namespace {

// Writes the copy of a result to a file, to be looked at as the game would.
std::string Keep(const CopyResult& copy, const ScratchFolder& folder) {
  std::string path = folder.File("copy.jpg");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(copy.Jpeg.data()),
             static_cast<std::streamsize>(copy.Jpeg.size()));
  return path;
}

void ExpectNear(std::array<int, 3> seen, std::array<int, 3> expected, int tolerance,
                const std::string& where) {
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(seen[c], expected[c], tolerance) << where << ", channel " << c;
}

struct FormatCase {
  const char* Suffix; // the format written
  const char* Name;   // the name it is given
};

class FormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, ReadByContentAndShrunkToTheLongSide) {
  UseImageLibrary();
  ScratchFolder folder;
  std::string path = folder.File(GetParam().Name);
  SaveAs(Quarters(1600, 1200), path, GetParam().Suffix);
  CopyResult copy = MakeCopy(path);
  ASSERT_TRUE(copy.Made) << Explain(copy.Why, copy.Width, copy.Height);
  EXPECT_EQ(copy.Width, 1024);
  EXPECT_EQ(copy.Height, 768);
  std::string kept = Keep(copy, folder);
  VImage jpeg = VImage::new_from_file(kept.c_str());
  EXPECT_STREQ(jpeg.get_string("vips-loader"), "jpegload");
  EXPECT_FALSE(jpeg.get_typeof("interlaced") && jpeg.get_int("interlaced")) << "a progressive JPEG";
  ExpectNear(PixelAt(kept, 256, 192), {220, 30, 30}, 24, "top left");
  ExpectNear(PixelAt(kept, 768, 576), {240, 220, 30}, 24, "bottom right");
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest,
                         testing::Values(FormatCase{".jpg", "a.jpg"}, FormatCase{".png", "a.jpg"},
                                         FormatCase{".heic", "IMG_0001.JPG"},
                                         FormatCase{".avif", "a.png"}, FormatCase{".webp", "a"},
                                         FormatCase{".tif", "scan.dat"},
                                         FormatCase{".jxl", "a.heic"}),
                         [](const auto& entry) {
                           return std::string(entry.param.Suffix + 1) + "_" +
                                  std::to_string(entry.index);
                         });

TEST(CopyTest, SmallPhotosKeepTheirSize) {
  UseImageLibrary();
  ScratchFolder folder;
  SaveAs(Quarters(300, 200), folder.File("small.png"), ".png");
  CopyResult copy = MakeCopy(folder.File("small.png"));
  ASSERT_TRUE(copy.Made);
  EXPECT_EQ(copy.Width, 300);
  EXPECT_EQ(copy.Height, 200);
}

struct TransparentCase {
  const char* Name;
  int Shape; // the grey of the opaque disc
  bool Grey; // a grey picture with alpha, else sRGB with alpha
};

void PrintTo(const TransparentCase& picture, std::ostream* out) {
  *out << picture.Name;
}

class TransparencyTest : public testing::TestWithParam<TransparentCase> {};

// A disc on a transparent ground: whatever its colour, the card shows it
// against a background it stands out from, never as a blank card.
TEST_P(TransparencyTest, OpaquePixelsStayVisible) {
  UseImageLibrary();
  ScratchFolder folder;
  const TransparentCase& picture = GetParam();
  VImage offset = VImage::xyz(400, 300) - std::vector<double>{200, 150};
  VImage disc = (offset[0] * offset[0] + offset[1] * offset[1]) < 100 * 100;
  VImage colour = VImage::black(400, 300) + picture.Shape;
  VImage image =
      picture.Grey ? colour.bandjoin(disc) : VImage::bandjoin({colour, colour, colour, disc});
  image =
      image.cast(VIPS_FORMAT_UCHAR)
          .copy(VImage::option()->set("interpretation", picture.Grey ? VIPS_INTERPRETATION_B_W
                                                                     : VIPS_INTERPRETATION_sRGB));
  SaveAs(image, folder.File("disc.png"), ".png");
  CopyResult copy = MakeCopy(folder.File("disc.png"));
  ASSERT_TRUE(copy.Made);
  std::string kept = Keep(copy, folder);
  std::array<int, 3> inside = PixelAt(kept, 200, 150), outside = PixelAt(kept, 5, 5);
  ExpectNear(inside, {picture.Shape, picture.Shape, picture.Shape}, 8, "the disc");
  int contrast = 0;
  for (int c = 0; c < 3; ++c)
    contrast += std::abs(inside[c] - outside[c]);
  EXPECT_GT(contrast, 3 * 120) << "the disc is lost on its background";
}

INSTANTIATE_TEST_SUITE_P(Pictures, TransparencyTest,
                         testing::Values(TransparentCase{"WhiteOnTransparent", 255, false},
                                         TransparentCase{"BlackOnTransparent", 0, false},
                                         TransparentCase{"WhiteGreyAlpha", 250, true},
                                         TransparentCase{"DarkGreyAlpha", 20, true}),
                         [](const auto& entry) { return std::string(entry.param.Name); });

// Stored turned, with the Exif orientation that turns it back: every copy
// shows the quarters the right way up, as a 3:2 landscape. (HEIC and AVIF
// carry their turn in the container, which libheif applies on decoding.)
class OrientationTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

VImage StoredFor(const VImage& upright, int orientation) {
  switch (orientation) {
  case 2:
    return upright.flip(VIPS_DIRECTION_HORIZONTAL);
  case 3:
    return upright.rot180();
  case 4:
    return upright.flip(VIPS_DIRECTION_VERTICAL);
  case 5:
    return upright.rot90().flip(VIPS_DIRECTION_HORIZONTAL);
  case 6:
    return upright.rot270();
  case 7:
    return upright.rot270().flip(VIPS_DIRECTION_HORIZONTAL);
  case 8:
    return upright.rot90();
  }
  return upright;
}

TEST_P(OrientationTest, CopyIsUpright) {
  UseImageLibrary();
  ScratchFolder folder;
  const auto [suffix, orientation] = GetParam();
  VImage stored = StoredFor(Quarters(600, 400), orientation).copy();
  stored.set("orientation", orientation);
  SaveAs(stored, folder.File("turned.jpg"), suffix);
  CopyResult copy = MakeCopy(folder.File("turned.jpg"));
  ASSERT_TRUE(copy.Made);
  EXPECT_EQ(copy.Width, 600);
  EXPECT_EQ(copy.Height, 400);
  std::string kept = Keep(copy, folder);
  EXPECT_FALSE(VImage::new_from_file(kept.c_str()).get_typeof("orientation") &&
               VImage::new_from_file(kept.c_str()).get_int("orientation") != 1)
      << "the copy still asks to be turned";
  ExpectNear(PixelAt(kept, 150, 100), {220, 30, 30}, 24, "top left");
  ExpectNear(PixelAt(kept, 450, 100), {30, 180, 60}, 24, "top right");
  ExpectNear(PixelAt(kept, 150, 300), {30, 60, 220}, 24, "bottom left");
  ExpectNear(PixelAt(kept, 450, 300), {240, 220, 30}, 24, "bottom right");
}

INSTANTIATE_TEST_SUITE_P(ExifOrientations, OrientationTest,
                         testing::Combine(testing::Values(".jpg", ".webp", ".tif"),
                                          testing::Range(1, 9)),
                         [](const auto& entry) {
                           return std::string(std::get<0>(entry.param) + 1) + "_" +
                                  std::to_string(std::get<1>(entry.param));
                         });

// A photo in Display P3 with its profile: the copy holds the sRGB colour a
// colour-managed viewer shows, not the P3 numbers read as sRGB.
struct ColourCase {
  const char* Name;
  std::array<int, 3> StoredP3;
  std::array<int, 3> ShownSrgb;
  const char* Suffix;
};

class ColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourTest, DisplayP3BecomesSrgb) {
  UseImageLibrary();
  ScratchFolder folder;
  const ColourCase& c = GetParam();
  VImage p3 =
      (VImage::black(64, 48, VImage::option()->set("bands", 3)) +
       std::vector<double>{double(c.StoredP3[0]), double(c.StoredP3[1]), double(c.StoredP3[2])})
          .cast(VIPS_FORMAT_UCHAR)
          .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
  // The P3 profile attached to the P3 numbers, as a phone writes them.
  VImage tagged = p3.icc_transform("p3", VImage::option()->set("input_profile", "p3"));
  SaveAs(tagged, folder.File("p3" + std::string(c.Suffix)), c.Suffix);
  CopyResult copy = MakeCopy(folder.File("p3" + std::string(c.Suffix)));
  ASSERT_TRUE(copy.Made);
  ExpectNear(PixelAt(Keep(copy, folder), 32, 24), c.ShownSrgb, 6, "the copy's colour");
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ColourTest,
    testing::Values(ColourCase{"red_jpg", {255, 0, 0}, {255, 0, 0}, ".jpg"},
                    ColourCase{"brick_jpg", {187, 71, 58}, {200, 60, 50}, ".jpg"},
                    ColourCase{"brick_png", {187, 71, 58}, {200, 60, 50}, ".png"},
                    ColourCase{"brick_heic", {187, 71, 58}, {200, 60, 50}, ".heic"}),
    [](const auto& entry) { return std::string(entry.param.Name); });

// A PNG whose header claims width x height, with a few bytes of image data.
std::string ClaimedPng(std::uint32_t width, std::uint32_t height) {
  auto crc = [](const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k)
        c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
  };
  auto be = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be(static_cast<std::uint32_t>(data.size())) + type + data + be(crc(type + data));
  };
  std::string header = be(width) + be(height) + std::string{8, 2, 0, 0, 0};
  const std::string zeros("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zeros) +
         chunk("IEND", "");
}

struct BadCase {
  const char* Name;
  Refusal Expected;
};

class BadInputTest : public testing::TestWithParam<BadCase> {};

// Each file is tried by copy_one, a process held to 2 GiB of address space and
// 60 seconds: a crash, a hang or a grab for memory fails the test.
TEST_P(BadInputTest, RefusedInBoundedTimeAndMemory) {
  UseImageLibrary();
  ScratchFolder folder;
  const std::string name = GetParam().Name;
  const std::string path = folder.File(name);
  if (name == "empty.jpg") {
    folder.WriteText(name, "");
  } else if (name == "notes.jpg") {
    folder.WriteText(name, "Urlaub 2024\n");
  } else if (name == "cut.jpg") {
    std::string bytes = SaveAs(Scene(1, 800, 600), path, ".jpg");
    folder.WriteText(name, bytes.substr(0, bytes.size() / 2));
  } else if (name == "damaged.heic") {
    std::string bytes = SaveAs(Scene(2, 800, 600), path, ".heic");
    for (std::size_t i = bytes.size() / 2; i < bytes.size(); i += 7)
      bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    folder.WriteText(name, bytes.substr(0, bytes.size() * 3 / 4));
  } else if (name == "claims-10G-pixels.png") {
    folder.WriteText(name, ClaimedPng(100000, 100000));
  } else if (name == "bomb.png") {
    // 400 million pixels of black in a few hundred kilobytes.
    VImage::black(20000, 20000)
        .write_to_file(path.c_str(), VImage::option()->set("compression", 9));
  }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl(ZWIKKO_COPY_ONE, ZWIKKO_COPY_ONE, path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << name << " ended the copy maker by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 10 + static_cast<int>(GetParam().Expected)) << name;
}

INSTANTIATE_TEST_SUITE_P(Files, BadInputTest,
                         testing::Values(BadCase{"empty.jpg", Refusal::Empty},
                                         BadCase{"notes.jpg", Refusal::NotAPhoto},
                                         BadCase{"cut.jpg", Refusal::Damaged},
                                         BadCase{"damaged.heic", Refusal::Damaged},
                                         BadCase{"claims-10G-pixels.png", Refusal::TooLarge},
                                         BadCase{"bomb.png", Refusal::TooLarge}),
                         [](const auto& entry) {
                           std::string name;
                           for (char c : std::string(entry.param.Name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// What no deck should take for two different photos, and what it should.
TEST(LookTest, NearCopiesLookAlikeAndOthersDoNot) {
  UseImageLibrary();
  ScratchFolder folder;
  auto look = [&](const VImage& image, const char* suffix) {
    SaveAs(image, folder.File("look"), suffix);
    CopyResult copy = MakeCopy(folder.File("look"));
    EXPECT_TRUE(copy.Made);
    return copy.Seen;
  };
  Likeness original = look(Scene(7, 1200, 800), ".jpg");
  EXPECT_TRUE(LookAlike(original, look(Scene(7, 600, 400), ".png"))) << "half the size";
  EXPECT_TRUE(LookAlike(original, look(BurstOf(7, 1200, 800), ".jpg"))) << "the next shot";
  for (unsigned other : {8u, 9u, 10u, 11u})
    EXPECT_FALSE(LookAlike(original, look(Scene(other, 1200, 800), ".jpg"))) << "scene " << other;
  Likeness red = look(
      (VImage::black(300, 200) + std::vector<double>{200, 30, 30}).cast(VIPS_FORMAT_UCHAR), ".png");
  Likeness blue = look(
      (VImage::black(300, 200) + std::vector<double>{30, 30, 200}).cast(VIPS_FORMAT_UCHAR), ".png");
  EXPECT_FALSE(LookAlike(red, blue)) << "two plain pictures of other colours";
}

} // namespace
