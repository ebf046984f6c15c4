// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_surface.h"

#include <QPainter>
#include <algorithm>
#include <new>

std::int64_t LogicalAt(std::int64_t d, double ratio) {
  if (ratio == 1) {
    return d;
  }
  // The estimate is off by at most one either way through rounding.
  auto v = static_cast<std::int64_t>(std::ceil((static_cast<double>(d) + 0.5) / ratio)) - 1;
  while (DeviceEdge(v + 1, ratio) <= d) {
    ++v;
  }
  while (DeviceEdge(v, ratio) > d) {
    --v;
  }
  return v;
}

std::int64_t PressedPixel(double windowPosition, std::int32_t clientOffset, double ratio) {
  // The device pixel holding the press; the small allowance takes back what the
  // division by the ratio lost to rounding.
  const auto device = static_cast<std::int64_t>(std::floor(windowPosition * ratio + 1e-6));
  return LogicalAt(device - DeviceEdge(clientOffset, ratio), ratio);
}

void ResizeSurface(TSurface& surface, std::int32_t width, std::int32_t height, double ratio,
                   TColor fill) {
  width = std::max<std::int32_t>(width, 0);
  height = std::max<std::int32_t>(height, 0);
  ratio = ratio > 0 ? ratio : 1;
  if (width == surface.Width() && height == surface.Height() && ratio == surface.Ratio()) {
    return;
  }
  const std::int64_t deviceWidth = DeviceEdge(width, ratio);
  const std::int64_t deviceHeight = DeviceEdge(height, ratio);
  QImage resized;
  if (deviceWidth > 0 && deviceHeight > 0) {
    if (deviceWidth > INT32_MAX || deviceHeight > INT32_MAX) {
      throw std::bad_alloc();
    }
    resized = QImage(int(deviceWidth), int(deviceHeight), QImage::Format_RGB32);
    if (resized.isNull()) {
      throw std::bad_alloc();
    }
    resized.fill(ToQColor(fill));
  }
  QImage& image = surface.Image();
  if (!resized.isNull() && !image.isNull() && ratio == surface.Ratio()) {
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
  }
  // A surface without device pixels has no logical size either.
  const bool empty = resized.isNull();
  image = std::move(resized);
  surface.width_ = empty ? 0 : width;
  surface.height_ = empty ? 0 : height;
  surface.ratio_ = ratio;
}
