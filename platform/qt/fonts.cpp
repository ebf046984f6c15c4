#include "platform/qt/qt_application.h"
#include "platform/qt/qt_fonts.h"

#include <QFontInfo>
#include <algorithm>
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

// Points at 96 pixels per inch, rounded half away from zero; at least one pixel.
int PixelSize(std::int32_t points) {
  const std::int64_t scaled = static_cast<std::int64_t>(points) * 96;
  const std::int64_t rounded = scaled >= 0 ? (scaled + 36) / 72 : (scaled - 36) / 72;
  return static_cast<int>(std::clamp<std::int64_t>(rounded, 1, 0xFFFF));
}

} // namespace

QFont ToQFont(const TFont& font) {
  EnsureQtApplication();
  QFont result(InstalledFace(font.Name));
  result.setPixelSize(PixelSize(font.Size));
  result.setWeight(QFont::Normal);
  result.setStyle(QFont::StyleNormal);
  result.setStyleStrategy(QFont::NoAntialias);
  return result;
}

std::string ResolvedFontFace(const TFont& font) {
  return QFontInfo(ToQFont(font)).family().toStdString();
}

std::int32_t ResolvedFontPixelSize(const TFont& font) {
  return QFontInfo(ToQFont(font)).pixelSize();
}
