// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/sampling.h"

#include <cmath>

PixelRect FittedRect(int cell, int areaX, int areaY, int width, int height) {
  // The margin is formed and added in single precision, then truncated.
  if (width > height) {
    const int q = (cell * height) / width;
    const float m = static_cast<float>(cell - q) * 0.5f;
    return {areaX, static_cast<int>(static_cast<float>(areaY) + m), areaX + cell,
            static_cast<int>(static_cast<float>(areaY + cell) - m)};
  }
  const int q = (cell * width) / height;
  const float m = static_cast<float>(cell - q) * 0.5f;
  return {static_cast<int>(static_cast<float>(areaX) + m), areaY,
          static_cast<int>(static_cast<float>(areaX + cell) - m), areaY + cell};
}

namespace {

// The scaler's walk along one axis: its step and first sample, 16.16.
struct Walk {
  std::uint32_t Step;
  std::uint32_t First;
  int Count; // destination pixels that get a sample
};

Walk WalkAlong(int sourceLength, int destinationLength) {
  const double scale = static_cast<double>(sourceLength) / destinationLength;
  Walk walk;
  walk.Step = static_cast<std::uint32_t>(static_cast<int>(65536 * scale));
  walk.First = static_cast<std::uint32_t>(static_cast<int>(std::ceil(0.5 * scale * 65536)) - 1);
  walk.Count = destinationLength;
  if (((walk.First + walk.Step * std::uint32_t(walk.Count - 1)) >> 16) >=
      static_cast<std::uint32_t>(sourceLength)) {
    --walk.Count;
  }
  return walk;
}

} // namespace

void SampleOnto(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                std::ptrdiff_t sourceStride, std::uint32_t* destination,
                std::ptrdiff_t destinationStride, const PixelRect& rect) {
  const int width = rect.Right - rect.Left;
  const int height = rect.Bottom - rect.Top;
  if (width <= 0 || height <= 0) {
    return;
  }
  const Walk across = WalkAlong(sourceWidth, width);
  const Walk down = WalkAlong(sourceHeight, height);
  std::uint32_t* out = destination + rect.Top * destinationStride + rect.Left;
  std::uint32_t sy = down.First;
  for (int y = 0; y < down.Count; ++y, sy += down.Step, out += destinationStride) {
    const std::uint32_t* row = source + (sy >> 16) * sourceStride;
    std::uint32_t sx = across.First;
    for (int x = 0; x < across.Count; ++x, sx += across.Step) {
      out[x] = row[sx >> 16];
    }
  }
}
