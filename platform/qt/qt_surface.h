// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt side of a drawing surface. Included only by the platform's own .cpp files.

#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/rect.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <optional>

// The device edge of the logical coordinate v at the given device pixel ratio:
// round(v * ratio), halves up. Neighbouring rectangles map to neighbouring
// device rectangles, sharing the edge, at every ratio.
inline std::int64_t DeviceEdge(std::int64_t v, double ratio) {
  if (ratio == 1) {
    return v;
  }
  return static_cast<std::int64_t>(std::floor(static_cast<double>(v) * ratio + 0.5));
}

// The logical coordinate whose pixel covers the device coordinate d: the largest
// v with DeviceEdge(v) <= d.
std::int64_t LogicalAt(std::int64_t d, double ratio);

// Where a press lands on a surface, along one axis. windowPosition is the press
// in the top-level window's logical coordinates, as Qt reports it: the window
// system's device position divided by the ratio. The client area lies clientOffset
// logical pixels into the window, so its surface is shown from the device edge
// DeviceEdge(clientOffset). Returns the logical pixel of the surface whose device
// area holds the press, by the surface's own edge rule.
std::int64_t PressedPixel(double windowPosition, std::int32_t clientOffset, double ratio);

// An image in device pixels, its size in logical pixels and the ratio between
// them, and the painter the canvas keeps open on the image from one drawing
// call to the next (beginning a painter costs more than a small fill). The
// painter works in device pixels; the canvas maps logical coordinates with
// Edge. Whoever reads, shows, fills or replaces the image goes through Image(),
// which ends that painter first, so that everything drawn has landed and no
// painter is left on an image that changes under it.
struct TSurface {
public:
  explicit TSurface(double ratio = 1) : ratio_(ratio > 0 ? ratio : 1) {}
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  // Format_RGB32, Edge(Width()) x Edge(Height()), or null. Changed only by
  // ResizeSurface. Ends the painter, if one is open.
  QImage& Image() {
    Flush();
    solid_.reset();
    return image_;
  }
  const QImage& Image() const {
    Flush();
    return image_;
  }

  // The size in logical pixels, without ending the painter.
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The size in device pixels.
  int DeviceWidth() const { return image_.width(); }
  int DeviceHeight() const { return image_.height(); }
  double Ratio() const { return ratio_; }
  std::int64_t Edge(std::int64_t v) const { return DeviceEdge(v, ratio_); }

  // The painter on the image, begun when none is open. Expects a non-null image.
  // Its state lasts across calls: each user sets what it relies on, and leaves
  // the transform as it found it (none).
  QPainter& Painter() {
    solid_.reset();
    if (!painter_.isActive()) {
      painter_.begin(&image_);
    }
    return painter_;
  }

  // An area of device pixels that the last drawing filled with one colour;
  // everything that draws, or may change the image, goes through Painter() or
  // Image() and so forgets it. Lets the next drawing skip work on pixels it knows.
  struct SolidArea {
    QRect Area;
    QRgb Color;
  };
  const std::optional<SolidArea>& LastSolidFill() const { return solid_; }
  // Called right after area was filled with color through Painter().
  void NoteSolidFill(const QRect& area, QRgb color) { solid_ = SolidArea{area, color}; }

  // Ends the painter, if one is open.
  void Flush() const {
    if (painter_.isActive()) {
      painter_.end();
    }
  }

private:
  friend void ResizeSurface(TSurface&, std::int32_t, std::int32_t, double, TColor);
  QImage image_;
  int width_ = 0;
  int height_ = 0;
  double ratio_;
  // Declared after image_, so that it ends before the image goes.
  mutable QPainter painter_;
  std::optional<SolidArea> solid_;
};

// Copies image scaled onto rect of the canvas's surface, nearest neighbour,
// replacing the pixels: one image pixel for each device pixel of rect. Used by
// the graphics' Draw.
void StretchImage(TCanvas& canvas, const TRect& rect, const QImage& image);

// Gives a surface a logical size and a device pixel ratio. At the same ratio
// what lies in both sizes is kept; new pixels, and all pixels when the ratio
// changes, take fill. Throws std::bad_alloc when the image cannot be made; the
// surface is then unchanged.
void ResizeSurface(TSurface& surface, std::int32_t width, std::int32_t height, double ratio,
                   TColor fill);

// The Qt colour of a TColor, system colours resolved.
QColor ToQColor(TColor color);
