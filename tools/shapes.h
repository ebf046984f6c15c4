// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Simple raster shapes on an RgbImage, for the pictures of the sample deck.
// Shapes may run over the image's edges; what lies outside is dropped.

#include "tools/jpeg_writer.h"

#include <cstdint>
#include <vector>

struct Colour {
  std::uint8_t R, G, B;
};

struct Point {
  double X, Y;
};

// Every row blended from top to bottom.
void FillGradient(RgbImage& image, Colour top, Colour bottom);
// Pixels with left <= x < right and top <= y < bottom.
void FillBox(RgbImage& image, int left, int top, int right, int bottom, Colour colour);
void FillEllipse(RgbImage& image, Point centre, double rx, double ry, Colour colour);
// The upper half of a ring: inner <= distance from centre < outer, above the centre.
void FillArch(RgbImage& image, Point centre, double inner, double outer, Colour colour);
// Even-odd rule, pixel centres inside the outline.
void FillPolygon(RgbImage& image, const std::vector<Point>& outline, Colour colour);
// A straight bar of the given width from a to b.
void DrawBar(RgbImage& image, Point a, Point b, double width, Colour colour);
// A star with the given number of points, the first pointing up.
void FillStar(RgbImage& image, Point centre, double outer, double inner, int points, Colour colour);
// A heart about 2 * size wide, centred on centre.
void FillHeart(RgbImage& image, Point centre, double size, Colour colour);
