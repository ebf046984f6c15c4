// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the seed pictures of a fuzz campaign into the folder given as the only
// argument: the kinds of JPEG file a player's folder may hold, good and bad.

#include "tools/camera_files.h"
#include "tools/jpeg_writer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A picture with enough structure that every coding path has work to do.
RgbImage Pattern(int width, int height) {
  RgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.Set(x, y, static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                static_cast<std::uint8_t>((x ^ y) * 3));
    }
  }
  return image;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const RgbImage picture = Pattern(64, 48);

  const JpegOptions progressive{.Progressive = true};
  const JpegOptions grey{.Grayscale = true};
  const JpegOptions cmyk{.Cmyk = true};
  const JpegOptions restarts{.RestartRows = 1};

  std::vector<std::uint8_t> baseline = EncodeJpeg(picture);
  std::vector<std::uint8_t> truncated(baseline.begin(), baseline.begin() + baseline.size() / 2);
  std::vector<std::uint8_t> bomb = EncodeJpeg(Pattern(16, 16));
  bool ok = RewriteFrameSize(bomb, 30000, 30000);

  ok = WriteBytes(folder + "baseline.jpg", baseline) && ok;
  ok = WriteJpegFile(folder + "progressive.jpg", picture, progressive) && ok;
  ok = WriteJpegFile(folder + "grey.jpg", picture, grey) && ok;
  ok = WriteJpegFile(folder + "cmyk.jpg", picture, cmyk) && ok;
  ok = WriteJpegFile(folder + "restarts.jpg", Pattern(48, 64), restarts) && ok;
  ok = WriteJpegFile(folder + "wide.jpg", Pattern(200, 3)) && ok;
  ok = WriteBytes(folder + "truncated.jpg", truncated) && ok;
  ok = WriteBytes(folder + "empty.jpg", {}) && ok;
  ok = WriteBytes(folder + "bomb.jpg", bomb) && ok;

  // Photos as phones store them: each orientation, both byte orders, and
  // Exif blocks a parser must survive.
  const RgbImage upright = Pattern(40, 24);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const auto stored = EncodeJpeg(StoredForOrientation(upright, orientation));
    ok = WriteBytes(folder + "oriented-" + std::to_string(orientation) + ".jpg",
                    WithExifOrientation(stored, orientation, orientation % 2 == 0)) &&
         ok;
  }
  ok = WriteBytes(folder + "oriented-cmyk.jpg",
                  WithExifOrientation(EncodeJpeg(StoredForOrientation(upright, 6), cmyk), 6)) &&
       ok;
  ok = WriteBytes(folder + "oriented-progressive.jpg",
                  WithExifOrientation(EncodeJpeg(StoredForOrientation(upright, 5), progressive), 5,
                                      true)) &&
       ok;
  std::vector<std::uint8_t> loop = ExifOrientationPayload(8);
  loop[26] = 8; // the next IFD is the first again
  ok = WriteBytes(folder + "exif-loop.jpg", WithApp1Segment(baseline, loop)) && ok;
  std::vector<std::uint8_t> cut = ExifOrientationPayload(3);
  cut.resize(17);
  ok = WriteBytes(folder + "exif-cut.jpg", WithApp1Segment(baseline, cut)) && ok;
  std::vector<std::uint8_t> orientedBomb = WithExifOrientation(bomb, 6);
  ok = RewriteFrameSize(orientedBomb, 16384, 12000) && ok;
  ok = WriteBytes(folder + "oriented-over-the-memory-budget.jpg", orientedBomb) && ok;

  // Many scans: a hand-written script of 100, and a scan repeated far beyond
  // the decoder's budget.
  ok = WriteBytes(folder + "scans-100.jpg", EncodeJpegWithScans(picture, 100)) && ok;
  ok = WriteBytes(folder + "scans-repeated.jpg",
                  RepeatLastScan(EncodeJpeg(Pattern(128, 96), progressive), 2000)) &&
       ok;
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write the seed pictures into %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
