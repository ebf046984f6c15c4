#include "platform/graphics.h"
#include "platform/jpeg.h"
#include "platform/sysutils.h"
#include "tests/support/scratch_folder.h"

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
#include <vector>

namespace {

struct Rgb {
  int R, G, B;
};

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

::testing::AssertionResult Near(TColor actual, Rgb expected, int tolerance = 8) {
  Rgb got{GetRValue(actual), GetGValue(actual), GetBValue(actual)};
  if (std::abs(got.R - expected.R) <= tolerance && std::abs(got.G - expected.G) <= tolerance &&
      std::abs(got.B - expected.B) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << got.R << ", " << got.G << ", " << got.B << "), expected (" << expected.R
         << ", " << expected.G << ", " << expected.B << ")";
}

// Sets the SOF0 frame size of a baseline JPEG stream.
void PatchFrameSize(std::vector<std::uint8_t>& bytes, int width, int height) {
  for (std::size_t i = 2; i + 8 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<std::uint8_t>(height);
      bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<std::uint8_t>(width);
      return;
    }
  }
  FAIL() << "no SOF0 marker";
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
    [](const auto& info) { return std::string(info.param.Name); });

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
  PatchFrameSize(bytes, 60000, 60000);
  return bytes;
}

std::vector<std::uint8_t> JustOverThePixelLimit() {
  std::vector<std::uint8_t> bytes = EncodeJpeg(RgbImage(16, 16));
  PatchFrameSize(bytes, 16385, 16384);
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
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(JpegTest, LargestAllowedHeaderLoadsWithoutDecoding) {
  std::vector<std::uint8_t> bytes = EncodeJpeg(RgbImage(16, 16));
  PatchFrameSize(bytes, 16384, 16384);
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
                         [](const auto& info) { return std::string(info.param.Name); });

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

} // namespace
