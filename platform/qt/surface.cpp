#include "platform/qt/qt_surface.h"

#include <QPainter>
#include <algorithm>
#include <new>

void ResizeSurface(TSurface& surface, std::int32_t width, std::int32_t height, TColor fill) {
  width = std::max<std::int32_t>(width, 0);
  height = std::max<std::int32_t>(height, 0);
  if (width == surface.Width() && height == surface.Height()) {
    return;
  }
  QImage& image = surface.Image();
  if (width == 0 || height == 0) {
    image = QImage();
    return;
  }
  QImage resized(width, height, QImage::Format_RGB32);
  if (resized.isNull()) {
    throw std::bad_alloc();
  }
  resized.fill(ToQColor(fill));
  if (!image.isNull()) {
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
  }
  image = std::move(resized);
}
