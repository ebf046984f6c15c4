#pragma once

// The Qt side of a drawing surface. Included only by the platform's own .cpp files.

#include "platform/graphics.h"

#include <QImage>
#include <QPainter>
#include <optional>

// An image and the painter the canvas keeps open on it from one drawing call to
// the next (beginning a painter costs more than a small fill). Whoever reads,
// shows, fills or replaces the image goes through Image(), which ends that
// painter first, so that everything drawn has landed and no painter is left on
// an image that changes under it.
struct TSurface {
public:
  TSurface() = default;
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  // Format_RGB32 or null. A form resizes it with its client area; a bitmap with
  // SetWidth/SetHeight. Ends the painter, if one is open.
  QImage& Image() {
    Flush();
    solid_.reset();
    return image_;
  }
  const QImage& Image() const {
    Flush();
    return image_;
  }

  // The size, without ending the painter.
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // The painter on the image, begun when none is open. Expects a non-null image.
  // Its state lasts across calls: each user sets what it relies on.
  QPainter& Painter() {
    solid_.reset();
    if (!painter_.isActive()) {
      painter_.begin(&image_);
    }
    return painter_;
  }

  // An area that the last drawing filled with one colour; everything that
  // draws, or may change the image, goes through Painter() or Image() and so
  // forgets it. Lets the next drawing skip work on pixels it knows.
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
  QImage image_;
  // Declared after image_, so that it ends before the image goes.
  mutable QPainter painter_;
  std::optional<SolidArea> solid_;
};

// Copies image scaled onto rect of the canvas's surface, nearest neighbour,
// replacing the pixels. Used by the graphics' Draw.
void StretchImage(TCanvas& canvas, const TRect& rect, const QImage& image);

// Resizes a surface, keeping what lies in both sizes; new pixels take fill.
void ResizeSurface(TSurface& surface, std::int32_t width, std::int32_t height, TColor fill);

// The Qt colour of a TColor, system colours resolved.
QColor ToQColor(TColor color);
