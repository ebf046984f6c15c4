#pragma once

// The Qt side of a drawing surface. Included only by the platform's own .cpp files.

#include "platform/graphics.h"

#include <QImage>

struct TSurface {
  // Format_RGB32. A form resizes it with its client area; a bitmap with SetWidth/SetHeight.
  QImage Image;
};

// Copies image scaled onto rect of the canvas's surface, nearest neighbour,
// replacing the pixels. Used by the graphics' Draw.
void StretchImage(TCanvas& canvas, const TRect& rect, const QImage& image);

// Resizes a surface, keeping what lies in both sizes; new pixels take fill.
void ResizeSurface(TSurface& surface, std::int32_t width, std::int32_t height, TColor fill);

// The Qt colour of a TColor, system colours resolved.
QColor ToQColor(TColor color);
