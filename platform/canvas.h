// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The canvas and the brush and pen it draws with. Plain types only; the
// drawing itself is done by Qt behind these calls (canvas.cpp and friends).

#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/rect.h"

#include <cstdint>
#include <string>

class TGraphic;
struct TSurface;

enum TBrushStyle { bsSolid, bsDiagCross };

struct TBrush {
  TColor Color = clWhite;
  // bsDiagCross: one-pixel lines at 45 degrees both ways, 8 pixels apart,
  // anchored at the surface origin; the pixels between the lines are left alone.
  // Logical pixels, like everything else: at a device pixel ratio of 2 each
  // pixel of a line is a 2 x 2 block, so the pattern looks the same at every ratio.
  TBrushStyle Style = bsSolid;
};

// Always one pixel wide and solid.
struct TPen {
  TColor Color = clBlack;
};

// Draws on a retained 32-bit surface. Coordinates are logical pixels; the
// surface holds device pixels, DevicePixelRatio() of them to a logical pixel
// along each axis. A logical edge x lies on the device edge round(x * ratio),
// so a rectangle covers exactly the device pixels between its edges and
// neighbouring rectangles neither overlap nor leave a gap. Pictures are sampled
// and text is rasterised for every device pixel. Brush, pen and font keep their
// settings from one call to the next; each call reads them afresh.
class TCanvas {
public:
  explicit TCanvas(TSurface& surface);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBrush Brush;
  TPen Pen;
  TFont Font;

  // Every pixel of rect with a solid brush; only the hatch lines with bsDiagCross.
  void FillRect(const TRect& rect);
  // Outline in the pen colour on the outermost pixels, the inside with the brush.
  void Rectangle(const TRect& rect);
  // The whole graphic scaled onto rect, nearest neighbour; nothing for null.
  void StretchDraw(const TRect& rect, TGraphic* graphic);
  // Text with the top-left of its box at (x, y) in the font colour. A solid brush
  // first fills the box (TextWidth x TextHeight) with the brush colour.
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text);

  TSurface& Surface() { return surface_; }

  // What follows only tests ask: it is defined in the test-only library
  // (platform/testing/), which the programs do not link.

  // The box TextOut fills, measured in the font now.
  std::int32_t TextWidth(const std::string& text);
  std::int32_t TextHeight(const std::string& text);
  // The colour of a logical pixel (the device pixel at its top-left corner);
  // clBlack outside the surface.
  TColor Pixel(std::int32_t x, std::int32_t y) const;
  // The surface's size in logical pixels.
  std::int32_t SurfaceWidth() const;
  std::int32_t SurfaceHeight() const;
  // The same in device pixels.
  TColor DevicePixel(std::int32_t x, std::int32_t y) const;
  std::int32_t DeviceWidth() const;
  std::int32_t DeviceHeight() const;
  double DevicePixelRatio() const;
  // Writes the surface's device pixels as a PNG file; false on failure.
  bool SaveToPng(const std::string& path) const;

private:
  TSurface& surface_;
};
