// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/exceptions.h"
#include "platform/picture/big_block.h"
#include "platform/picture/jpeg.h"
#include "platform/picture/testing/memory_budget_testing.h"
#include "platform/rect.h"
#include "tests/support/pixels.h"
#include "tests/support/scratch_folder.h"
#include "tools/camera_files.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <jerror.h>
#include <jpeglib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr Rgb kRedish{200, 30, 60}, kGreenish{40, 170, 70}, kBluish{30, 60, 210},
    kWhite{255, 255, 255};

// A 64 x 48 picture with a colour of its own in each quadrant, so that a swapped
// channel, a flipped row order or a wrong row stride all show.
RgbImage Quadrants() {
  RgbImage image(64, 48);
  const Rgb colours[2][2] = {{kRedish, kGreenish}, {kBluish, kWhite}};
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      Rgb c = colours[y / 24][x / 32];
      image.Set(x, y, c.R, c.G, c.B);
    }
  }
  return image;
}

// The grey that a grayscale JPEG keeps of a colour.
Rgb Luma(Rgb c) {
  int y = (299 * c.R + 587 * c.G + 114 * c.B + 500) / 1000;
  return {y, y, y};
}

// Offset of the last SOS marker.
std::size_t LastScanStart(const std::vector<std::uint8_t>& bytes) {
  std::size_t last = 0;
  for (std::size_t i = 2; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
      last = i;
    }
  }
  return last;
}

class JpegTest : public ::testing::Test {
protected:
  ScratchFolder folder;

  std::string Save(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = folder.File(name);
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }

  // Draws picture 1:1 onto a fresh black bitmap of its size.
  void DrawOnto(TBitmap& bitmap, TJPEGImage& picture, int width, int height) {
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    bitmap.Canvas().Brush.Color = clBlack;
    bitmap.Canvas().FillRect(Rect(0, 0, width, height));
    bitmap.Canvas().StretchDraw(Rect(0, 0, width, height), &picture);
  }
};

TEST_F(JpegTest, LoadingReadsTheHeaderAndTheFirstDrawingDecodesFromTheKeptData) {
  std::string path = Save("karte.jpg", EncodeJpeg(Quadrants()));
  TJPEGImage picture;
  picture.LoadFromFile(path);
  EXPECT_EQ(picture.Width(), 64);
  EXPECT_EQ(picture.Height(), 48);
  EXPECT_FALSE(picture.Decoded());

  // The file's data were read at load: what happens to the file later does not matter.
  ASSERT_TRUE(WriteBytes(path, {'n', 'o', 'n', 'e'}));
  TBitmap first;
  DrawOnto(first, picture, 64, 48);
  EXPECT_TRUE(picture.Decoded());
  EXPECT_TRUE(Near(first.Canvas().Pixel(10, 10), kRedish));

  std::filesystem::remove(path);
  TBitmap second;
  DrawOnto(second, picture, 64, 48);
  EXPECT_TRUE(Near(second.Canvas().Pixel(10, 10), kRedish));
  EXPECT_EQ(picture.Width(), 64);
  EXPECT_EQ(picture.Height(), 48);
}

TEST_F(JpegTest, ScaledDrawingCoversTheRectangleOnly) {
  TJPEGImage picture;
  picture.LoadFromFile(Save("karte.jpg", EncodeJpeg(Quadrants())));
  TBitmap bitmap;
  bitmap.SetWidth(100);
  bitmap.SetHeight(100);
  bitmap.Canvas().StretchDraw(Rect(20, 30, 52, 54), &picture); // half size
  EXPECT_TRUE(Near(bitmap.Canvas().Pixel(25, 35), kRedish));
  EXPECT_TRUE(Near(bitmap.Canvas().Pixel(50, 35), kGreenish));
  EXPECT_TRUE(Near(bitmap.Canvas().Pixel(25, 52), kBluish));
  EXPECT_EQ(bitmap.Canvas().Pixel(19, 35), clWhite);
  EXPECT_EQ(bitmap.Canvas().Pixel(52, 35), clWhite);
  EXPECT_EQ(bitmap.Canvas().Pixel(30, 54), clWhite);
}

struct Encoding {
  const char* Name;
  JpegOptions Options;
};

class JpegEncodingTest : public JpegTest, public ::testing::WithParamInterface<Encoding> {};

TEST_P(JpegEncodingTest, DecodesToTheRightColours) {
  const JpegOptions& options = GetParam().Options;
  TJPEGImage picture;
  picture.LoadFromFile(Save("karte.jpg", EncodeJpeg(Quadrants(), options)));
  TBitmap bitmap;
  DrawOnto(bitmap, picture, 64, 48);
  auto expect = [&](Rgb c) { return options.Grayscale ? Luma(c) : c; };
  TCanvas& canvas = bitmap.Canvas();
  EXPECT_TRUE(Near(canvas.Pixel(12, 10), expect(kRedish)));
  EXPECT_TRUE(Near(canvas.Pixel(50, 10), expect(kGreenish)));
  EXPECT_TRUE(Near(canvas.Pixel(12, 38), expect(kBluish)));
  EXPECT_TRUE(Near(canvas.Pixel(50, 38), expect(kWhite)));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, JpegEncodingTest,
    ::testing::Values(Encoding{"Baseline", {}}, Encoding{"Progressive", {.Progressive = true}},
                      Encoding{"Grayscale", {.Grayscale = true}}, Encoding{"Cmyk", {.Cmyk = true}},
                      Encoding{"RestartMarkers", {.RestartRows = 1}},
                      Encoding{"ProgressiveCmyk", {.Progressive = true, .Cmyk = true}}),
    [](const auto& entry) { return std::string(entry.param.Name); });

// Without Adobe's marker CMYK values count ink, not its absence: white turns black.
TEST_F(JpegTest, CmykWithoutAdobeMarkerIsReadAsPlainInk) {
  std::vector<std::uint8_t> bytes = EncodeJpeg(Quadrants(), {.Cmyk = true});
  std::size_t i = 2;
  while (i + 3 < bytes.size() && !(bytes[i] == 0xFF && bytes[i + 1] == 0xEE)) {
    i += 2 + (bytes[i + 2] << 8 | bytes[i + 3]);
  }
  ASSERT_LT(i + 3, bytes.size()) << "no Adobe marker";
  bytes.erase(bytes.begin() + i, bytes.begin() + i + 2 + (bytes[i + 2] << 8 | bytes[i + 3]));
  TJPEGImage picture;
  picture.LoadFromFile(Save("cmyk.jpg", bytes));
  TBitmap bitmap;
  DrawOnto(bitmap, picture, 64, 48);
  EXPECT_TRUE(Near(bitmap.Canvas().Pixel(50, 38), {0, 0, 0}));
}

TEST_F(JpegTest, EmptyFileIsAnEmptyPictureThatDrawsNothing) {
  TJPEGImage picture;
  picture.LoadFromFile(Save("leer.jpg", {}));
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 0);
  TBitmap bitmap;
  EXPECT_NO_THROW(DrawOnto(bitmap, picture, 8, 8));
  EXPECT_EQ(bitmap.Canvas().Pixel(4, 4), clBlack);
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 0);
}

struct HeaderFault {
  const char* Name;
  std::vector<std::uint8_t> (*Make)();
  int Code;
};

std::vector<std::uint8_t> TextFile() {
  std::string text = "Dies ist kein Bild.\n";
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> OnlyStartOfImage() {
  return {0xFF, 0xD8};
}

// A few hundred bytes that declare 60000 x 60000 pixels.
std::vector<std::uint8_t> Bomb() {
  std::vector<std::uint8_t> bytes = EncodeJpeg(RgbImage(16, 16));
  EXPECT_TRUE(RewriteFrameSize(bytes, 60000, 60000));
  return bytes;
}

std::vector<std::uint8_t> JustOverThePixelLimit() {
  std::vector<std::uint8_t> bytes = EncodeJpeg(RgbImage(16, 16));
  EXPECT_TRUE(RewriteFrameSize(bytes, 16385, 16384));
  return bytes;
}

class JpegHeaderFaultTest : public JpegTest, public ::testing::WithParamInterface<HeaderFault> {};

TEST_P(JpegHeaderFaultTest, LoadingRaisesTheLibrarysMessageCode) {
  TJPEGImage picture;
  std::string path = Save("kaputt.jpg", GetParam().Make());
  try {
    picture.LoadFromFile(path);
    FAIL() << "no EJPEG";
  } catch (const EJPEG& e) {
    EXPECT_EQ(e.Code(), GetParam().Code);
    EXPECT_EQ(e.Message(), "JPEG-Fehler #" + std::to_string(GetParam().Code));
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, JpegHeaderFaultTest,
                         ::testing::Values(HeaderFault{"TextFile", TextFile, JERR_NO_SOI},
                                           HeaderFault{"OnlyStartOfImage", OnlyStartOfImage,
                                                       JERR_NO_IMAGE},
                                           HeaderFault{"Bomb", Bomb, JERR_IMAGE_TOO_BIG},
                                           HeaderFault{"JustOverThePixelLimit",
                                                       JustOverThePixelLimit, JERR_IMAGE_TOO_BIG}),
                         [](const auto& entry) { return std::string(entry.param.Name); });

TEST_F(JpegTest, LargestAllowedHeaderLoadsWithoutDecoding) {
  std::vector<std::uint8_t> bytes = EncodeJpeg(RgbImage(16, 16));
  ASSERT_TRUE(RewriteFrameSize(bytes, 16384, 16384));
  TJPEGImage picture;
  picture.LoadFromFile(Save("gross.jpg", bytes));
  EXPECT_EQ(picture.Width(), 16384);
  EXPECT_EQ(picture.Height(), 16384);
  EXPECT_FALSE(picture.Decoded());
}

TEST_F(JpegTest, FileCutShortDecodesAsFarAsItsDataGo) {
  RgbImage image(64, 128, 200, 30, 60);
  for (int y = 64; y < 128; ++y) {
    for (int x = 0; x < 64; ++x) {
      image.Set(x, y, 30, 60, 210);
    }
  }
  std::vector<std::uint8_t> bytes = EncodeJpeg(image);
  bytes.resize(LastScanStart(bytes) + (bytes.size() - LastScanStart(bytes)) / 3);
  TJPEGImage picture;
  picture.LoadFromFile(Save("halb.jpg", bytes));
  TBitmap bitmap;
  EXPECT_NO_THROW(DrawOnto(bitmap, picture, 64, 128));
  EXPECT_EQ(picture.Width(), 64);
  EXPECT_EQ(picture.Height(), 128);
  EXPECT_TRUE(Near(bitmap.Canvas().Pixel(10, 5), kRedish));
  // The missing lines are what libjpeg makes of no data, not the picture's blue.
  EXPECT_FALSE(Near(bitmap.Canvas().Pixel(10, 120), kBluish, 40));
}

TEST_F(JpegTest, FatalErrorWhileDecodingIsRaisedOnceAndTheImageIsKept) {
  std::vector<std::uint8_t> bytes = EncodeJpeg(Quadrants(), {.Progressive = true});
  // The last scan starts after the coefficient it ends at: it cannot be decoded.
  std::size_t sos = LastScanStart(bytes);
  int components = bytes[sos + 4];
  bytes[sos + 5 + 2 * components] = 9;
  bytes[sos + 6 + 2 * components] = 5;
  TJPEGImage picture;
  picture.LoadFromFile(Save("kaputt.jpg", bytes));
  TBitmap bitmap;
  try {
    DrawOnto(bitmap, picture, 64, 48);
    FAIL() << "no EJPEG";
  } catch (const EJPEG& e) {
    EXPECT_EQ(e.Code(), JERR_BAD_PROGRESSION);
  }
  EXPECT_TRUE(picture.Decoded());
  EXPECT_EQ(bitmap.Canvas().Pixel(30, 20), clBlack); // the failing draw drew nothing
  EXPECT_EQ(picture.Width(), 64);
  EXPECT_EQ(picture.Height(), 48);

  EXPECT_NO_THROW(DrawOnto(bitmap, picture, 64, 48));
  EXPECT_EQ(bitmap.Canvas().Pixel(30, 20), clWhite); // no line was decoded
  EXPECT_EQ(bitmap.Canvas().Pixel(63, 47), clWhite);
}

// A file's bytes are read once, by the first drawing: then only the image is
// held, whether the decoding got through or failed part way.
TEST_F(JpegTest, TheFirstDrawingLetsGoOfTheFilesBytes) {
  std::vector<std::uint8_t> broken = EncodeJpeg(Quadrants(), {.Progressive = true});
  const std::size_t sos = LastScanStart(broken);
  // A last scan that starts after the coefficient it ends at.
  broken[sos + 5 + 2 * broken[sos + 4]] = 9;
  broken[sos + 6 + 2 * broken[sos + 4]] = 5;
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool fails;
  } cases[] = {
      {"sound", EncodeJpeg(Quadrants()), false},
      {"failing while decoding", broken, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = BigBlocksHeld();
    TJPEGImage picture;
    picture.LoadFromFile(Save("karte.jpg", c.bytes));
    EXPECT_EQ(BigBlocksHeld(), before + c.bytes.size());
    TBitmap bitmap;
    bool failed = false;
    try {
      DrawOnto(bitmap, picture, 64, 48);
    } catch (const EJPEG&) {
      failed = true;
    }
    EXPECT_EQ(failed, c.fails);
    EXPECT_EQ(BigBlocksHeld(), before + 64 * 48 * 4);
    EXPECT_NO_THROW(DrawOnto(bitmap, picture, 64, 48));
    EXPECT_EQ(BigBlocksHeld(), before + 64 * 48 * 4);
  }
}

struct OpenFault {
  const char* Name;
  void (*Make)(const std::string& path);
};

class JpegOpenFaultTest : public JpegTest, public ::testing::WithParamInterface<OpenFault> {};

// Loads path on another thread; a load that waits (on a FIFO) is released and fails.
TEST_P(JpegOpenFaultTest, LoadingRaisesFileOpenErrorAtOnce) {
  std::string path = folder.File("x.jpg");
  GetParam().Make(path);
  auto load = std::async(std::launch::async, [&] {
    TJPEGImage picture;
    try {
      picture.LoadFromFile(path);
    } catch (const EFOpenError& e) {
      return e.Message();
    }
    return std::string("no EFOpenError");
  });
  if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    ::close(writer);
    FAIL() << "LoadFromFile waited";
  }
  EXPECT_EQ(load.get(), "Datei " + path + " kann nicht geöffnet werden");
}

INSTANTIATE_TEST_SUITE_P(Faults, JpegOpenFaultTest,
                         ::testing::Values(OpenFault{"Missing", [](const std::string&) {}},
                                           OpenFault{"Fifo",
                                                     [](const std::string& path) {
                                                       ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                                     }},
                                           OpenFault{"Folder",
                                                     [](const std::string& path) {
                                                       std::filesystem::create_directory(path);
                                                     }}),
                         [](const auto& entry) { return std::string(entry.param.Name); });

TEST_F(JpegTest, FileOverTheSizeLimitIsRefusedUnread) {
  std::string path = folder.File("riesig.jpg");
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
  }
  std::filesystem::resize_file(path, (std::uintmax_t{256} << 20) + 1); // sparse: nothing written
  TJPEGImage picture;
  try {
    picture.LoadFromFile(path);
    FAIL() << "no exception";
  } catch (const EFOpenError&) {
    FAIL() << "EFOpenError";
  } catch (const EJPEG&) {
    FAIL() << "EJPEG: the file was read";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Datei " + path + " ist zu groß");
  }
}

// ---- Photos as cameras store them ----

// A 48 x 32 picture, upright: red, green, blue and yellow quadrants from the top
// left, each of the eight orientations telling itself apart from the others.
RgbImage UprightQuadrants() {
  RgbImage image(48, 32);
  const Rgb colours[2][2] = {{kRedish, kGreenish}, {kBluish, {240, 220, 30}}};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 48; ++x) {
      Rgb c = colours[y / 16][x / 24];
      image.Set(x, y, c.R, c.G, c.B);
    }
  }
  return image;
}

// libjpeg's own decoding of bytes as RGB, rows top down, as stored.
RgbImage ReferenceDecode(const std::vector<std::uint8_t>& bytes) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  RgbImage image(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = image.Pixels.data() + std::size_t{cinfo.output_scanline} * image.Width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return image;
}

// Every pixel the picture draws 1:1 equals the expected image's.
::testing::AssertionResult DrawsExactly(TJPEGImage& picture, const RgbImage& expected) {
  if (picture.Width() != expected.Width || picture.Height() != expected.Height) {
    return ::testing::AssertionFailure()
           << "size " << picture.Width() << " x " << picture.Height() << ", expected "
           << expected.Width << " x " << expected.Height;
  }
  TBitmap bitmap;
  bitmap.SetWidth(expected.Width);
  bitmap.SetHeight(expected.Height);
  bitmap.Canvas().StretchDraw(Rect(0, 0, expected.Width, expected.Height), &picture);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < expected.Height; ++y) {
    for (int x = 0; x < expected.Width; ++x) {
      const std::uint8_t* e =
          &expected.Pixels[(std::size_t{static_cast<std::size_t>(y)} * expected.Width + x) * 3];
      const TColor got = bitmap.Canvas().Pixel(x, y);
      if (GetRValue(got) != e[0] || GetGValue(got) != e[1] || GetBValue(got) != e[2]) {
        if (wrong++ == 0) {
          first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
      }
    }
  }
  if (wrong > 0) {
    return ::testing::AssertionFailure() << wrong << " pixels differ, the first at " << first;
  }
  return ::testing::AssertionSuccess();
}

struct Oriented {
  int Orientation;
  bool Motorola;
};

class JpegOrientationTest : public JpegTest, public ::testing::WithParamInterface<Oriented> {};

TEST_P(JpegOrientationTest, ShowsThePhotoUprightWithItsUprightSizeFromLoadingOn) {
  const auto [orientation, motorola] = GetParam();
  const std::vector<std::uint8_t> stored =
      EncodeJpeg(StoredForOrientation(UprightQuadrants(), orientation));
  TJPEGImage picture;
  picture.LoadFromFile(Save("foto.jpg", WithExifOrientation(stored, orientation, motorola)));
  EXPECT_EQ(picture.Width(), 48);
  EXPECT_EQ(picture.Height(), 32);
  EXPECT_FALSE(picture.Decoded());

  TBitmap bitmap;
  DrawOnto(bitmap, picture, 48, 32);
  EXPECT_EQ(picture.Width(), 48);
  EXPECT_EQ(picture.Height(), 32);
  TCanvas& canvas = bitmap.Canvas();
  EXPECT_TRUE(Near(canvas.Pixel(6, 6), kRedish));
  EXPECT_TRUE(Near(canvas.Pixel(41, 6), kGreenish));
  EXPECT_TRUE(Near(canvas.Pixel(6, 25), kBluish));
  EXPECT_TRUE(Near(canvas.Pixel(41, 25), {240, 220, 30}));
}

// Each pixel lands exactly where a viewer puts it: the decoder's placement
// against libjpeg's own decoding of the stored image, turned by the test.
TEST_P(JpegOrientationTest, EveryDecodedPixelLandsInItsUprightPlace) {
  const auto [orientation, motorola] = GetParam();
  // Both more rows than one batch of the decoder: odd sizes, with a part batch,
  // a part tile of rows and columns and unaligned upright rows; and sizes of
  // whole tiles whose upright rows lie on 16-byte edges.
  for (const auto& [width, height] : {std::pair{37, 150}, std::pair{44, 136}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const std::vector<std::uint8_t> stored = EncodeJpeg(Grain(width, height), {.Quality = 75});
    const RgbImage decoded = ReferenceDecode(stored);
    // The upright image: for each stored pixel, its place as Exif defines it.
    const int W = decoded.Width, H = decoded.Height;
    const bool transposed = orientation >= 5;
    RgbImage upright(transposed ? H : W, transposed ? W : H);
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const UprightPoint u = UprightPlace(orientation, x, y, W, H);
        const std::uint8_t* p =
            &decoded.Pixels[(std::size_t{static_cast<std::size_t>(y)} * W + x) * 3];
        upright.Set(u.X, u.Y, p[0], p[1], p[2]);
      }
    }
    TJPEGImage picture;
    picture.LoadFromFile(Save("foto.jpg", WithExifOrientation(stored, orientation, motorola)));
    EXPECT_TRUE(DrawsExactly(picture, upright));
  }
}

INSTANTIATE_TEST_SUITE_P(Orientations, JpegOrientationTest,
                         ::testing::Values(Oriented{1, false}, Oriented{2, false},
                                           Oriented{3, true}, Oriented{4, false}, Oriented{5, true},
                                           Oriented{6, false}, Oriented{6, true},
                                           Oriented{7, false}, Oriented{8, true}),
                         [](const auto& entry) {
                           return "Orientation" + std::to_string(entry.param.Orientation) +
                                  (entry.param.Motorola ? "Motorola" : "Intel");
                         });

// CMYK rows take the buffered path: they too are turned.
TEST_F(JpegTest, CmykPhotoIsTurnedUprightToo) {
  const std::vector<std::uint8_t> stored =
      EncodeJpeg(StoredForOrientation(UprightQuadrants(), 6), {.Cmyk = true});
  TJPEGImage picture;
  picture.LoadFromFile(Save("cmyk.jpg", WithExifOrientation(stored, 6)));
  TBitmap bitmap;
  DrawOnto(bitmap, picture, 48, 32);
  EXPECT_TRUE(Near(bitmap.Canvas().Pixel(6, 6), kRedish, 12));
  EXPECT_TRUE(Near(bitmap.Canvas().Pixel(41, 25), {240, 220, 30}, 12));
}

// The Exif block wherever the file has it among the segments before the image
// data, the first of two, and the tag as a SHORT or a LONG: each photo below
// is stored as a camera held upright would store it for orientation 6, and
// shows upright.
TEST_F(JpegTest, FindsTheOrientationWhereverTheExifBlockStandsAndHoweverItIsNumbered) {
  const std::vector<std::uint8_t> stored = EncodeJpeg(StoredForOrientation(UprightQuadrants(), 6));
  const std::vector<std::uint8_t> exif = ExifOrientationPayload(6);
  const std::vector<std::uint8_t> comment = {'x'};
  const std::vector<std::uint8_t> xmp = {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.', 0};
  constexpr std::uint8_t kJfif = 0xE0, kApp1 = 0xE1, kComment = 0xFE, kTables = 0xDB, kFrame = 0xC0;
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
  } cases[] = {
      // convert a.jpg -set comment x b.jpg: FF D8, then APP0, COM, APP1.
      {"a comment before the block",
       WithSegmentAfter(WithSegmentAfter(stored, kJfif, kApp1, exif), kJfif, kComment, comment)},
      {"a quantisation table before the block", WithSegmentAfter(stored, kTables, kApp1, exif)},
      {"the frame header before the block", WithSegmentAfter(stored, kFrame, kApp1, exif)},
      {"an XMP block before the Exif block",
       WithSegmentAfter(WithSegmentAfter(stored, kJfif, kApp1, exif), kJfif, kApp1, xmp)},
      // Of two Exif blocks the first counts, not a later one turning the other way.
      {"a second Exif block after the first, of orientation 8",
       WithSegmentAfter(WithSegmentAfter(stored, kJfif, kApp1, ExifOrientationPayload(8)), kJfif,
                        kApp1, exif)},
      {"the tag as a LONG",
       WithApp1Segment(stored, ExifOrientationPayload(6, false, ExifNumber::Long))},
      {"the tag as a LONG, Motorola byte order",
       WithApp1Segment(stored, ExifOrientationPayload(6, true, ExifNumber::Long))},
      {"a LONG tag after a comment",
       WithSegmentAfter(WithSegmentAfter(stored, kJfif, kApp1,
                                         ExifOrientationPayload(6, false, ExifNumber::Long)),
                        kJfif, kComment, comment)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJPEGImage picture;
    picture.LoadFromFile(Save("foto.jpg", c.file));
    EXPECT_EQ(picture.Width(), 48);
    EXPECT_EQ(picture.Height(), 32);
    TBitmap bitmap;
    DrawOnto(bitmap, picture, 48, 32);
    EXPECT_TRUE(Near(bitmap.Canvas().Pixel(6, 6), kRedish));
    EXPECT_TRUE(Near(bitmap.Canvas().Pixel(41, 25), {240, 220, 30}));
  }
  // The comment case holds its segments in ImageMagick's order.
  const std::vector<std::uint8_t>& magick = cases[0].file;
  auto markerAt = [&magick](std::size_t at) { return magick[at + 1]; };
  ASSERT_EQ(markerAt(2), kJfif);
  const std::size_t com = 4 + (std::size_t{magick[4]} << 8 | magick[5]);
  ASSERT_EQ(markerAt(com), kComment);
  EXPECT_EQ(markerAt(com + 2 + (std::size_t{magick[com + 2]} << 8 | magick[com + 3])), kApp1);
}

// A file without the tag, or with a damaged or absurd Exif block, is shown as
// stored, pixel for pixel as libjpeg decodes it. Damage beside a sound tag
// leaves the tag in force.
TEST_F(JpegTest, WithoutAUsableOrientationThePhotoIsShownAsStored) {
  const std::vector<std::uint8_t> stored = EncodeJpeg(Grain(40, 60));
  const RgbImage reference = ReferenceDecode(stored);
  std::vector<std::uint8_t> tagged = ExifOrientationPayload(6);
  auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
    std::vector<std::uint8_t> payload = tagged;
    payload.resize(std::max(payload.size(), at + with.size()));
    std::copy(with.begin(), with.end(), payload.begin() + static_cast<std::ptrdiff_t>(at));
    return payload;
  };
  // The payload: "Exif\0\0", the TIFF header at 6 (byte order, 42, IFD offset at
  // 10), the IFD at 14 (count, then tag at 16, type at 18, count at 20, value at 24).
  const struct {
    const char* name;
    std::vector<std::uint8_t> payload; // empty: no Exif block at all
    bool turned = false;               // the tag (6) still read
  } cases[] = {
      {"no Exif block", {}},
      {"orientation 0", patched(24, {0, 0})},
      {"orientation 9", patched(24, {9, 0})},
      {"orientation 65535", patched(24, {0xFF, 0xFF})},
      {"orientation as text", patched(18, {2, 0})},
      {"IFD beyond the block", patched(10, {0xF0, 0xFF, 0, 0})},
      {"65535 entries", patched(14, {0xFF, 0xFF}), true},
      {"the next IFD is the first again", patched(26, {8, 0, 0, 0}), true},
      {"no byte order", patched(6, {'X', 'X'})},
      {"cut after the IFD count", std::vector<std::uint8_t>(tagged.begin(), tagged.begin() + 16)},
      {"only the Exif name", {'E', 'x', 'i', 'f', 0, 0}},
      {"not Exif but XMP", {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJPEGImage picture;
    picture.LoadFromFile(
        Save("foto.jpg", c.payload.empty() ? stored : WithApp1Segment(stored, c.payload)));
    EXPECT_EQ(picture.Width(), c.turned ? 60 : 40);
    EXPECT_EQ(picture.Height(), c.turned ? 40 : 60);
    if (!c.turned) {
      EXPECT_TRUE(DrawsExactly(picture, reference));
    }
  }
}

// ---- Files that would take the window for too long, or too much memory ----

// A progressive encoding of a flat grey picture: its scans after the first
// hold almost nothing, as do the copies of its last one.
std::vector<std::uint8_t> FlatProgressive(int width, int height, int extraScans) {
  return RepeatLastScan(EncodeJpeg(RgbImage(width, height, 128, 128, 128), {.Progressive = true}),
                        extraScans);
}

TEST_F(JpegTest, FilesOfUpToAHundredScansDecode) {
  TJPEGImage hundred;
  hundred.LoadFromFile(Save("hundert.jpg", EncodeJpegWithScans(UprightQuadrants(), 100)));
  TBitmap bitmap;
  EXPECT_NO_THROW(DrawOnto(bitmap, hundred, 48, 32));
  EXPECT_TRUE(Near(bitmap.Canvas().Pixel(6, 6), kRedish));
  EXPECT_TRUE(Near(bitmap.Canvas().Pixel(41, 25), {240, 220, 30}));
}

// Repeated scans are a warning only, up to the limit of 64 passes. A 64 x 48
// picture in 4:2:0 has 48 luma and 2 x 12 chroma blocks: the standard
// progression costs 1328 blocks (18.4 passes), each repeat of its last scan (a
// refinement of all AC coefficients of the luma) 426 blocks (5.9 passes), so
// seven repeats come to 59.9 passes, eight to 65.8. An 8 x 8 picture has one
// block per component: 42 blocks (14 passes), 8 more for each repeat, so 17
// repeats come to 59.3 passes, 18 to 62 and 19 to 64.7.
TEST_F(JpegTest, RepeatedScansDecodeUpToTheWorkLimitAndNoFurther) {
  const struct {
    int width, height, repeats;
    bool refused;
  } cases[] = {
      {64, 48, 7, false}, {64, 48, 8, true}, {8, 8, 17, false}, {8, 8, 18, false}, {8, 8, 19, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " wide, " + std::to_string(c.repeats) + " repeats");
    const int width = c.width, height = c.height;
    TJPEGImage picture;
    picture.LoadFromFile(Save("wiederholt.jpg", FlatProgressive(width, height, c.repeats)));
    TBitmap bitmap;
    try {
      DrawOnto(bitmap, picture, width, height);
      EXPECT_FALSE(c.refused) << "no EJPEG";
    } catch (const EJPEG& e) {
      EXPECT_TRUE(c.refused) << e.Message();
      EXPECT_EQ(e.Code(), JERR_BAD_PROGRESSION);
    }
    DrawOnto(bitmap, picture, width, height);
    // A refused progressive file keeps nothing it read: white.
    EXPECT_TRUE(Near(bitmap.Canvas().Pixel(width / 2, height / 2),
                     c.refused ? kWhite : Rgb{128, 128, 128}, 2));
  }
}

TEST_F(JpegTest, AFileOfThousandsOfScansEndsInAJpegErrorOnceAndKeepsItsSize) {
  TJPEGImage picture;
  picture.LoadFromFile(Save("scans.jpg", FlatProgressive(4000, 3000, 10000)));
  TBitmap bitmap;
  try {
    DrawOnto(bitmap, picture, 40, 30);
    FAIL() << "no EJPEG";
  } catch (const EJPEG& e) {
    EXPECT_EQ(e.Code(), JERR_BAD_PROGRESSION);
  }
  EXPECT_EQ(picture.Width(), 4000);
  EXPECT_EQ(picture.Height(), 3000);
  EXPECT_NO_THROW(DrawOnto(bitmap, picture, 40, 30));
  EXPECT_EQ(bitmap.Canvas().Pixel(20, 15), clWhite); // no line was decoded
}

// Sets the memory budget for one test.
class MemoryBudget {
public:
  explicit MemoryBudget(std::uint64_t bytes) { SetMemoryBudget(bytes); }
  ~MemoryBudget() { SetMemoryBudget(std::nullopt); }
};

TEST_F(JpegTest, AnImageThatWouldNotFitIsRefusedOnceAndStaysEmpty) {
  // 2048 x 2048 takes 16 MiB once decoded; a progressive file as much again in
  // coefficients.
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    std::vector<std::uint8_t> bytes = EncodeJpeg(RgbImage(16, 16), {.Progressive = progressive});
    ASSERT_TRUE(RewriteFrameSize(bytes, 2048, 2048));
    TJPEGImage picture;
    picture.LoadFromFile(Save("gross.jpg", bytes));
    MemoryBudget budget(BigBlocksHeld() + (progressive ? 24u << 20 : 15u << 20));
    TBitmap bitmap;
    try {
      DrawOnto(bitmap, picture, 8, 8);
      FAIL() << "no EOutOfMemory";
    } catch (const EOutOfMemory& e) {
      EXPECT_EQ(e.Message(), "Zu wenig Arbeitsspeicher");
    }
    EXPECT_TRUE(picture.Decoded());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_NO_THROW(DrawOnto(bitmap, picture, 8, 8));
    EXPECT_EQ(bitmap.Canvas().Pixel(4, 4), clBlack);
  }
  // With room for the image and the coefficients it decodes.
  std::vector<std::uint8_t> bytes = EncodeJpeg(RgbImage(16, 16), {.Progressive = true});
  ASSERT_TRUE(RewriteFrameSize(bytes, 2048, 2048));
  TJPEGImage picture;
  picture.LoadFromFile(Save("gross.jpg", bytes));
  MemoryBudget budget(BigBlocksHeld() + (33u << 20));
  TBitmap bitmap;
  try {
    DrawOnto(bitmap, picture, 8, 8);
  } catch (const EJPEG&) {
    // the data end early: a decode error, not a refusal
  }
  EXPECT_EQ(picture.Width(), 2048);
}

TEST_F(JpegTest, AFileThatWouldNotFitIsRefusedAtLoading) {
  std::string path = Save("karte.jpg", EncodeJpeg(Grain(200, 200)));
  MemoryBudget budget(BigBlocksHeld() + 100);
  TJPEGImage picture;
  EXPECT_THROW(picture.LoadFromFile(path), EOutOfMemory);
}

} // namespace
