// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/bitmap.h"

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_surface.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// The screen's device pixel ratio rounded up to a whole number. A bitmap is
// only ever drawn stretched, so it need not match the screen pixel for pixel;
// a whole ratio keeps each of its logical pixels a square of device pixels, so
// that a stretched bitmap keeps its proportions at 1.25 or 1.5 too.
double BitmapPixelRatio() {
  EnsureQtApplication();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? std::max(1.0, std::ceil(screen->devicePixelRatio() - 1e-6)) : 1;
}

} // namespace

TBitmap::TBitmap()
    : surface_(std::make_unique<TSurface>(BitmapPixelRatio())),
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
