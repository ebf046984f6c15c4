// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bare_decode.h"
#include "bench/photos.h"
#include "bench/program_pages.h"
#include "platform/bitmap.h"
#include "platform/colors.h"
#include "platform/picture/jpeg.h"
#include "platform/rect.h"
#include "tests/support/scratch_folder.h"
#include "tools/jpeg_writer.h"

#include <gtest/gtest.h>

namespace {

// A picture with a different colour in every corner region, so that a decode
// that scaled, flipped or swapped channels shows it.
RgbImage Quadrants(int width, int height) {
  RgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width / 2, low = y >= height / 2;
      image.Set(x, y, right ? 230 : 20, low ? 200 : 40, right != low ? 180 : 10);
    }
  }
  return image;
}

// The reference decode must do the program's work: the full size, the same
// pixels, the same 32-bit layout, into each kind of memory. Otherwise the
// first-face rows compare unlike things.
TEST(BareDecodeTest, GivesThePixelsThePictureDrawsAtFullSize) {
  ScratchFolder folder;
  const struct {
    const char* name;
    BareImage (*decode)(const std::vector<std::uint8_t>&);
  } memories[] = {
      {"heap", [](const std::vector<std::uint8_t>& data) { return BareDecode(data); }},
      {"fresh mapping",
       [](const std::vector<std::uint8_t>& data) { return BareDecode(data, BareMemory::Mapping); }},
      {"the program's pages", BareDecodeInProgramPages},
  };
  for (const bool progressive : {false, true}) {
    JpegOptions options;
    options.Progressive = progressive;
    const std::string path = folder.File(progressive ? "p.jpg" : "b.jpg");
    ASSERT_TRUE(WriteJpegFile(path, Quadrants(96, 64), options));
    for (const auto& m : memories) {
      SCOPED_TRACE(m.name);
      const BareImage bare = m.decode(ReadWholeFile(path));
      ASSERT_EQ(bare.Width, 96);
      ASSERT_EQ(bare.Height, 64);

      TJPEGImage picture;
      picture.LoadFromFile(path);
      TBitmap surface;
      surface.SetWidth(96);
      surface.SetHeight(64);
      surface.Canvas().StretchDraw(Rect(0, 0, 96, 64), &picture);
      for (int y = 0; y < 64; y += 7) {
        for (int x = 0; x < 96; x += 5) {
          const std::uint8_t* bgrx = bare.Pixels.get() + (y * 96 + x) * 4;
          EXPECT_EQ(surface.Canvas().Pixel(x, y), RGBColor(bgrx[2], bgrx[1], bgrx[0]))
              << (progressive ? "progressive" : "baseline") << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(BareDecodeTest, RefusesDataThatIsNoJpeg) {
  const std::vector<std::uint8_t> text = {'n', 'o', ' ', 'j', 'p', 'e', 'g'};
  EXPECT_THROW(BareDecode(text), std::runtime_error);
}

} // namespace
