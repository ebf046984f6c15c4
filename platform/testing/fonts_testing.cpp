// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/testing/fonts_testing.h"

#include "platform/canvas.h"
#include "platform/qt/qt_fonts.h"

#include <QFontInfo>
#include <QFontMetrics>

std::string ResolvedFontFace(const TFont& font) {
  return QFontInfo(ToQFont(font)).family().toStdString();
}

std::int32_t ResolvedFontPixelSize(const TFont& font) {
  return QFontInfo(ToQFont(font)).pixelSize();
}

// The canvas's text measures: the program draws text without asking its size.
std::int32_t TCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(ToQFont(Font)).horizontalAdvance(QString::fromStdString(text));
}

// The font's full height, whatever the text.
std::int32_t TCanvas::TextHeight(const std::string&) {
  return QFontMetrics(ToQFont(Font)).height();
}
