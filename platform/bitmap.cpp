#include "platform/qt_surface.h"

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

TBitmap::TBitmap()
    : surface_(std::make_unique<TSurface>()), canvas_(std::make_unique<TCanvas>(*surface_)) {}

TBitmap::~TBitmap() = default;

std::int32_t TBitmap::Width() const {
  return width_;
}
std::int32_t TBitmap::Height() const {
  return height_;
}

void TBitmap::SetWidth(std::int32_t width) {
  width_ = std::max<std::int32_t>(width, 0);
  ResizeSurface(*surface_, width_, height_, clWhite);
}

void TBitmap::SetHeight(std::int32_t height) {
  height_ = std::max<std::int32_t>(height, 0);
  ResizeSurface(*surface_, width_, height_, clWhite);
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  StretchImage(canvas, rect, surface_->Image());
}
