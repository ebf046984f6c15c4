// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/likeness.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vips/vips8>

using vips::VImage;

Likeness LikenessOf(const VImage& picture) {
  VImage small = picture.thumbnail_image(
      LikenessSide, VImage::option()->set("height", LikenessSide)->set("size", VIPS_SIZE_FORCE));
  std::size_t size = 0;
  std::unique_ptr<unsigned char, decltype(&g_free)> pixels(
      static_cast<unsigned char*>(small.write_to_memory(&size)), &g_free);
  Likeness likeness;
  if (size == likeness.Pixels.size())
    std::copy(pixels.get(), pixels.get() + size, likeness.Pixels.begin());
  return likeness;
}

bool LookAlike(const Likeness& a, const Likeness& b) {
  int difference = 0;
  for (std::size_t i = 0; i < a.Pixels.size(); ++i)
    difference += std::abs(a.Pixels[i] - b.Pixels[i]);
  return difference <= 10 * static_cast<int>(a.Pixels.size());
}
