#include "platform/qt/qt_application.h"
#include "platform/qt/qt_surface.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

double ScreenPixelRatio() {
  EnsureQtApplication();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->devicePixelRatio() : 1;
}

} // namespace

TBitmap::TBitmap()
    : surface_(std::make_unique<TSurface>(ScreenPixelRatio())),
      canvas_(std::make_unique<TCanvas>(*surface_)) {}

TBitmap::~TBitmap() = default;

std::int32_t TBitmap::Width() const {
  return width_;
}
std::int32_t TBitmap::Height() const {
  return height_;
}

void TBitmap::SetWidth(std::int32_t width) {
  width_ = std::max<std::int32_t>(width, 0);
  ResizeSurface(*surface_, width_, height_, surface_->Ratio(), clWhite);
}

void TBitmap::SetHeight(std::int32_t height) {
  height_ = std::max<std::int32_t>(height, 0);
  ResizeSurface(*surface_, width_, height_, surface_->Ratio(), clWhite);
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  StretchImage(canvas, rect, surface_->Image());
}
