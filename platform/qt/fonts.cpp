// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fonts.h"

#include "platform/font_points.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_fonts.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdint>

QString InstalledFace(const std::string& name) {
  if (name == "MS Sans Serif") {
    return QStringLiteral("Liberation Sans");
  }
  if (name == "TimesNewRoman") {
    return QStringLiteral("Liberation Serif");
  }
  return QString::fromStdString(name);
}

namespace {

// The logical resolution of the screen in pixels per inch; 96 without a screen.
double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchY() : kDesignDpi;
}

// Points at dpi pixels per inch, rounded half away from zero; at least one pixel.
int PixelSize(std::int32_t points, double dpi) {
  const double rounded = std::round(PointsToPixels(points, dpi));
  return static_cast<int>(std::clamp(rounded, 1.0, double(0xFFFF)));
}

} // namespace

QFont ToQFont(const TFont& font) {
  EnsureQtApplication();
  QFont result(InstalledFace(font.Name));
  result.setPixelSize(PixelSize(font.Size, LogicalDpi()));
  result.setWeight(QFont::Normal);
  result.setStyle(QFont::StyleNormal);
  result.setStyleStrategy(QFont::NoAntialias);
  return result;
}
