// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/testing/fonts_testing.h"

#include "platform/qt/qt_fonts.h"

#include <QFontInfo>

std::string ResolvedFontFace(const TFont& font) {
  return QFontInfo(ToQFont(font)).family().toStdString();
}

std::int32_t ResolvedFontPixelSize(const TFont& font) {
  return QFontInfo(ToQFont(font)).pixelSize();
}
