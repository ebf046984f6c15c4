// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The least work of drawing a decoded picture onto a card: the fitted
// rectangle, and for each of its pixels the one source pixel that
// nearest-neighbour scaling shows there, read in the order the scaler reads
// them. Plain loops, with nothing of the program or of Qt around them.

#include <cstddef>
#include <cstdint>

struct PixelRect {
  int Left;
  int Top;
  int Right; // exclusive
  int Bottom;
};

// Expects width > 0 and height > 0. The rectangle that a width x height picture
// fills, proportions kept, in the cell x cell picture area whose top-left corner
// is (areaX, areaY): the full width for a wider picture, else the full height,
// centred, an odd pixel of free space going to the bottom or right.
PixelRect FittedRect(int cell, int areaX, int areaY, int width, int height);

// Expects rect inside the destination. Copies onto rect, row by row from the
// top and each row from the left, the source pixel that the scaler picks for
// each destination pixel: in 16.16 fixed point, the step is source size over
// destination size and the first sample lies half a step in, rounded up, less
// one. A last row or column whose sample would fall outside the source is
// left untouched, as the scaler leaves it. Strides are in pixels.
void SampleOnto(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                std::ptrdiff_t sourceStride, std::uint32_t* destination,
                std::ptrdiff_t destinationStride, const PixelRect& rect);
