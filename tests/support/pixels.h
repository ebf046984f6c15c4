// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Colours as the pixel tests compare them, and a picture of grain to encode.

#include "platform/colors.h"
#include "tools/jpeg_writer.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

struct Rgb {
  int R, G, B;
  bool operator==(const Rgb&) const = default;
};

inline Rgb ToRgb(TColor c) {
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// Within tolerance on every channel (JPEG pictures decode a solid colour almost exactly).
inline ::testing::AssertionResult Near(TColor actual, Rgb expected, int tolerance = 8) {
  const Rgb got = ToRgb(actual);
  if (std::abs(got.R - expected.R) <= tolerance && std::abs(got.G - expected.G) <= tolerance &&
      std::abs(got.B - expected.B) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << got.R << ", " << got.G << ", " << got.B << "), expected (" << expected.R
         << ", " << expected.G << ", " << expected.B << ")";
}

// Grain on every channel of every pixel, so that each output pixel of a
// decoder is its own and a decode that dropped or changed anything shows it.
inline RgbImage Grain(int width, int height) {
  RgbImage image(width, height);
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      image.Set(x, y, static_cast<std::uint8_t>(state >> 24),
                static_cast<std::uint8_t>((state >> 16) & 255),
                static_cast<std::uint8_t>((state >> 8) & 255));
    }
  }
  return image;
}
