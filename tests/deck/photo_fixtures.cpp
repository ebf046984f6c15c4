// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/deck/photo_fixtures.h"

#include "deck/copy.h"

#include <fstream>
#include <random>
#include <vector>

using vips::VImage;

void UseImageLibrary() {
  static bool started = false;
  if (!started)
    StartImageLibrary("zwikko-deck-test");
  started = true;
}

namespace {

VImage FromPixels(const std::vector<unsigned char>& pixels, int width, int height) {
  VImage image = VImage::new_from_memory(const_cast<unsigned char*>(pixels.data()), pixels.size(),
                                         width, height, 3, VIPS_FORMAT_UCHAR);
  return image.copy_memory().copy(
      VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// The grid's cells as blocks of pixels filling width x height.
VImage Blocks(const VImage& grid, int width, int height) {
  int across = (width + grid.width() - 1) / grid.width();
  int down = (height + grid.height() - 1) / grid.height();
  return grid.zoom(across, down).crop(0, 0, width, height).copy_memory();
}

} // namespace

VImage Scene(unsigned seed, int width, int height) {
  std::mt19937 random(seed);
  std::vector<unsigned char> grid(6 * 4 * 3);
  for (unsigned char& value : grid)
    value = static_cast<unsigned char>(random() % 256);
  return Blocks(FromPixels(grid, 6, 4), width, height);
}

VImage BurstOf(unsigned seed, int width, int height) {
  VImage noise =
      VImage::gaussnoise(width, height, VImage::option()->set("sigma", 6.0)->set("mean", 0.0));
  return (Scene(seed, width, height) + noise)
      .cast(VIPS_FORMAT_UCHAR)
      .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

VImage Quarters(int width, int height) {
  std::vector<unsigned char> grid = {220, 30, 30, 30, 180, 60, 30, 60, 220, 240, 220, 30};
  return Blocks(FromPixels(grid, 2, 2), width, height);
}

std::string SaveAs(const VImage& image, const std::string& path, const std::string& suffix) {
  void* data = nullptr;
  std::size_t size = 0;
  image.write_to_buffer(suffix.c_str(), &data, &size);
  std::string bytes(static_cast<char*>(data), size);
  g_free(data);
  std::ofstream(path, std::ios::binary) << bytes;
  return bytes;
}

std::array<int, 3> PixelAt(const std::string& path, int x, int y) {
  std::vector<double> values = VImage::new_from_file(path.c_str()).getpoint(x, y);
  return {static_cast<int>(values[0] + 0.5), static_cast<int>(values[1] + 0.5),
          static_cast<int>(values[2] + 0.5)};
}
