// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What tests read back from a canvas and measure on it; the program only draws.

#include "platform/canvas.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_surface.h"

#include <QFontMetrics>
#include <QImage>
#include <QString>

std::int32_t TCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(ToQFont(Font)).horizontalAdvance(QString::fromStdString(text));
}

// The font's full height, whatever the text.
std::int32_t TCanvas::TextHeight(const std::string&) {
  return QFontMetrics(ToQFont(Font)).height();
}

namespace {

TColor PixelOf(const QImage& image, std::int64_t x, std::int64_t y) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
    return clBlack;
  }
  const QRgb rgb = image.pixel(int(x), int(y));
  return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= surface_.Width() || y >= surface_.Height()) {
    return clBlack;
  }
  return PixelOf(surface_.Image(), surface_.Edge(x), surface_.Edge(y));
}

TColor TCanvas::DevicePixel(std::int32_t x, std::int32_t y) const {
  return PixelOf(surface_.Image(), x, y);
}

std::int32_t TCanvas::SurfaceWidth() const {
  return surface_.Width();
}
std::int32_t TCanvas::SurfaceHeight() const {
  return surface_.Height();
}
std::int32_t TCanvas::DeviceWidth() const {
  return surface_.DeviceWidth();
}
std::int32_t TCanvas::DeviceHeight() const {
  return surface_.DeviceHeight();
}
double TCanvas::DevicePixelRatio() const {
  return surface_.Ratio();
}

bool TCanvas::SaveToPng(const std::string& path) const {
  return surface_.Image().save(QString::fromStdString(path), "PNG");
}
