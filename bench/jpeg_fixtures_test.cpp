// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bare_decode.h"
#include "bench/jpeg_fixtures.h"
#include "bench/photos.h"
#include "tests/support/pixels.h"
#include "tools/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <libexif/exif-data.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The 8 x 8 blocks of component 3 in our writer's files: chroma at half size both ways.
int ChromaBlocks(int width, int height) {
  return ((width + 1) / 2 + 7) / 8 * (((height + 1) / 2 + 7) / 8);
}

TEST(ExifOrientationTest, ExifReadersFindTheOrientationAndTheImageStaysAsStored) {
  for (const int orientation : {1, 3, 6, 8}) {
    Bytes jpeg = EncodeJpeg(Grain(40, 24));
    const BareImage before = BareDecode(jpeg);
    ASSERT_TRUE(AddExifOrientation(jpeg, orientation));

    ExifData* exif = exif_data_new_from_data(jpeg.data(), static_cast<unsigned>(jpeg.size()));
    ASSERT_NE(exif, nullptr);
    ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    ASSERT_NE(entry, nullptr) << orientation;
    EXPECT_EQ(entry->format, EXIF_FORMAT_SHORT);
    EXPECT_EQ(exif_get_short(entry->data, exif_data_get_byte_order(exif)), orientation);
    exif_data_unref(exif);

    const BareImage after = BareDecode(jpeg);
    ASSERT_EQ(after.Width, 40);
    ASSERT_EQ(after.Height, 24);
    EXPECT_EQ(std::memcmp(before.Pixels.get(), after.Pixels.get(), 40 * 24 * 4), 0);
  }
}

TEST(ExifOrientationTest, LeavesDataWithoutStartOfImageAlone) {
  Bytes text = {'n', 'o', ' ', 'j', 'p', 'e', 'g'};
  EXPECT_FALSE(AddExifOrientation(text, 6));
  EXPECT_EQ(text, (Bytes{'n', 'o', ' ', 'j', 'p', 'e', 'g'}));
}

struct ScanCount {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
};

void ScanCountExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ScanCount*>(cinfo->err)->Jump, 1);
}

// The scans libjpeg reads in the data and the warnings it gives; -1 on an error.
// Nothing with a destructor lives in this frame across setjmp.
int ScansRead(const Bytes& data, long& warnings) {
  jpeg_decompress_struct cinfo{};
  ScanCount errors{};
  cinfo.err = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = ScanCountExit;
  errors.Base.output_message = [](j_common_ptr) {};
  if (setjmp(errors.Jump)) {
    jpeg_destroy_decompress(&cinfo);
    return -1;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.buffered_image = TRUE;
  jpeg_start_decompress(&cinfo);
  while (jpeg_consume_input(&cinfo) != JPEG_REACHED_EOI) {
  }
  const int scans = cinfo.input_scan_number;
  warnings = errors.Base.num_warnings;
  jpeg_destroy_decompress(&cinfo);
  return scans;
}

// Every added scan is read, none troubles the decoder, the image stays the
// same; the larger picture needs more than one end-of-band run per scan.
TEST(EmptyScansTest, DecoderReadsEveryScanWithoutWarningAndKeepsTheImage) {
  struct Case {
    int Width, Height, Count;
  };
  for (const Case& c : {Case{100, 60, 500}, Case{4000, 3000, 3}}) {
    JpegOptions options;
    options.Progressive = true;
    Bytes jpeg = EncodeJpeg(Grain(c.Width, c.Height), options);
    long warnings = 0;
    const int ownScans = ScansRead(jpeg, warnings);
    ASSERT_GT(ownScans, 1);
    const BareImage before = BareDecode(jpeg);
    ASSERT_TRUE(AddEmptyScans(jpeg, ChromaBlocks(c.Width, c.Height), c.Count));

    EXPECT_EQ(ScansRead(jpeg, warnings), ownScans + c.Count) << c.Width;
    EXPECT_EQ(warnings, 0) << c.Width;
    const BareImage after = BareDecode(jpeg);
    ASSERT_EQ(after.Width, c.Width);
    ASSERT_EQ(after.Height, c.Height);
    EXPECT_EQ(
        std::memcmp(before.Pixels.get(), after.Pixels.get(), std::size_t(c.Width) * c.Height * 4),
        0)
        << c.Width;
  }
}

TEST(EmptyScansTest, LeavesDataWithoutEndOfImageAlone) {
  Bytes cut = EncodeJpeg(Grain(16, 16));
  cut.pop_back();
  const Bytes before = cut;
  EXPECT_FALSE(AddEmptyScans(cut, 4, 10));
  EXPECT_EQ(cut, before);
}

// A viewer turns a picture of orientation 6 a quarter clockwise: the stored
// left column becomes the top row, read from the bottom up.
TEST(TurnedClockwiseTest, StoredLeftColumnBecomesTopRow) {
  RgbImage stored(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      stored.Set(x, y, static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(10 * y), 0);
    }
  }
  const RgbImage turned = TurnedClockwise(stored);
  ASSERT_EQ(turned.Width, 2);
  ASSERT_EQ(turned.Height, 3);
  struct Corner {
    int TurnedX, TurnedY, StoredX, StoredY;
  };
  for (const Corner& c : {Corner{0, 0, 0, 1}, Corner{1, 0, 0, 0}, Corner{0, 2, 2, 1},
                          Corner{1, 2, 2, 0}, Corner{0, 1, 1, 1}}) {
    const std::uint8_t* got = &turned.Pixels[(c.TurnedY * 2 + c.TurnedX) * 3];
    EXPECT_EQ(got[0], 10 * c.StoredX) << c.TurnedX << "," << c.TurnedY;
    EXPECT_EQ(got[1], 10 * c.StoredY) << c.TurnedX << "," << c.TurnedY;
  }
}

} // namespace
