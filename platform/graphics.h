// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Colours, the canvas and the graphics drawn on it. Plain types only; the
// drawing itself is done by Qt behind these calls (canvas.cpp and friends).

#include <cstdint>
#include <memory>
#include <string>

// A colour as 0x00BBGGRR, or a system colour (high byte 0xFF) resolved at drawing.
using TColor = std::int32_t;

constexpr TColor RGBColor(int r, int g, int b) {
  return (b << 16) | (g << 8) | r;
}
constexpr int GetRValue(TColor c) {
  return c & 0xFF;
}
constexpr int GetGValue(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c) {
  return (c >> 16) & 0xFF;
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clYellow = RGBColor(255, 255, 0);
constexpr TColor clGray = RGBColor(128, 128, 128);
constexpr TColor clTeal = RGBColor(0, 128, 128);
// The system's colour for window text; drawn as black.
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008u);

// Pixels with Left <= x < Right and Top <= y < Bottom.
struct TRect {
  std::int32_t Left;
  std::int32_t Top;
  std::int32_t Right;
  std::int32_t Bottom;
};
constexpr TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return TRect{left, top, right, bottom};
}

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

struct TFont {
  // Faces the system lacks are mapped to installed ones: "MS Sans Serif" to a
  // sans face, "TimesNewRoman" to a serif face.
  std::string Name = "MS Sans Serif";
  // Points at the screen's logical resolution (96 pixels per inch unless the
  // screen says otherwise): the character height is round(Size * dpi / 72)
  // logical pixels.
  std::int32_t Size = 8;
  TColor Color = clWindowText;
};

// What the system's font matching chose for font: the family of the installed
// face that draws it, and its character height in pixels.
std::string ResolvedFontFace(const TFont& font);
std::int32_t ResolvedFontPixelSize(const TFont& font);

class TCanvas;
struct TSurface;

// A picture that knows its size and can be drawn scaled onto a canvas.
class TGraphic {
public:
  virtual ~TGraphic() = default;
  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;

protected:
  friend class TCanvas;
  // Scales the whole picture onto rect, nearest neighbour. May throw.
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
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

  TSurface& Surface() { return surface_; }

private:
  TSurface& surface_;
};

// An image with its own canvas; white when created or enlarged. Its size is in
// logical pixels. It holds device pixels at the screen's ratio rounded up to a
// whole number (1 at 1, 2 at 1.25 to 2), taken at its creation: what is drawn
// on it keeps the screen's resolution when it is stretched onto a window, and
// each logical pixel is a square of device pixels.
class TBitmap : public TGraphic {
public:
  TBitmap();
  ~TBitmap() override;
  std::int32_t Width() const override;
  std::int32_t Height() const override;
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);
  TCanvas& Canvas() { return *canvas_; }

protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

private:
  // The sizes asked for; the image stays empty while either is 0.
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::unique_ptr<TSurface> surface_;
  std::unique_ptr<TCanvas> canvas_;
};
