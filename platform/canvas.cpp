#include "platform/qt_fonts.h"
#include "platform/qt_surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

QColor ToQColor(TColor color) {
  if ((static_cast<std::uint32_t>(color) >> 24) == 0xFF) {
    return QColor(0, 0, 0);
  }
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

namespace {

// The part of rect that lies on a surface of the given size; nothing when that
// part is empty or rect is inverted.
std::optional<QRect> OnSurface(const TRect& rect, std::int32_t width, std::int32_t height) {
  const std::int32_t left = std::max<std::int32_t>(rect.Left, 0);
  const std::int32_t top = std::max<std::int32_t>(rect.Top, 0);
  const std::int32_t right = std::min<std::int32_t>(rect.Right, width);
  const std::int32_t bottom = std::min<std::int32_t>(rect.Bottom, height);
  if (left >= right || top >= bottom) {
    return std::nullopt;
  }
  return QRect(left, top, right - left, bottom - top);
}

std::optional<QRect> OnSurface(const TRect& rect, const TSurface& surface) {
  return OnSurface(rect, surface.Width(), surface.Height());
}

// Side of the square pieces in which a hatch is drawn; a multiple of the period.
constexpr int kHatchPiece = 256;

// The hatch lines in color on a transparent tile, one period larger than a piece
// so that a piece of any phase can be cut from it. Qt's diagonal cross pattern
// is the 8 x 8 hatch with lines where x % 8 == y % 8 or x % 8 == 7 - y % 8.
// Kept for the last colour asked for.
const QImage& HatchTile(const QColor& color) {
  static QImage tile;
  static QRgb tileColor = 0;
  if (tile.isNull() || tileColor != color.rgb()) {
    tile = QImage(kHatchPiece + 8, kHatchPiece + 8, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.fillRect(tile.rect(), QBrush(color, Qt::DiagCrossPattern));
    tileColor = color.rgb();
  }
  return tile;
}

// Expects area to lie on the painter's image, at non-negative coordinates.
// Blending cut-outs of the tile costs a fraction of Qt's pattern-brush fill.
void Hatch(QPainter& painter, const QRect& area, const QColor& color) {
  const QImage& tile = HatchTile(color);
  for (int y = area.top(); y <= area.bottom(); y += kHatchPiece) {
    for (int x = area.left(); x <= area.right(); x += kHatchPiece) {
      const int width = std::min(kHatchPiece, area.right() + 1 - x);
      const int height = std::min(kHatchPiece, area.bottom() + 1 - y);
      painter.drawImage(QPoint(x, y), tile, QRect(x % 8, y % 8, width, height));
    }
  }
}

// Expects area to lie on the painter's image. A hatch leaves the pixels between its lines.
void Fill(QPainter& painter, const QRect& area, const TBrush& brush) {
  if (brush.Style == bsDiagCross) {
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Hatch(painter, area, ToQColor(brush.Color));
  } else {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, ToQColor(brush.Color));
  }
}

// A Qt font and its metrics, made once for each face and size asked for, with
// the widths of the texts measured in it (measuring shapes the text afresh).
struct FontEntry {
  std::string Name;
  std::int32_t Size;
  QFont Font;
  QFontMetrics Metrics;
  std::unordered_map<std::string, int> Widths;

  int Width(const std::string& text, const QString& qtext) {
    if (const auto it = Widths.find(text); it != Widths.end()) {
      return it->second;
    }
    // A program draws a handful of texts; a flood of different ones starts over.
    if (Widths.size() >= 256) {
      Widths.clear();
    }
    return Widths.emplace(text, Metrics.horizontalAdvance(qtext)).first->second;
  }
};

FontEntry& CachedFont(const TFont& font) {
  static std::vector<std::unique_ptr<FontEntry>> entries;
  for (const auto& entry : entries) {
    if (entry->Size == font.Size && entry->Name == font.Name) {
      return *entry;
    }
  }
  // A program draws in a handful of fonts; a flood of different ones starts over.
  if (entries.size() >= 16) {
    entries.clear();
  }
  const QFont qfont = ToQFont(font);
  entries.push_back(
      std::make_unique<FontEntry>(FontEntry{font.Name, font.Size, qfont, QFontMetrics(qfont), {}}));
  return *entries.back();
}

} // namespace

TCanvas::TCanvas(TSurface& surface) : surface_(surface) {}

void TCanvas::FillRect(const TRect& rect) {
  if (const auto area = OnSurface(rect, surface_)) {
    Fill(surface_.Painter(), *area, Brush);
  }
}

void TCanvas::Rectangle(const TRect& rect) {
  if (rect.Left >= rect.Right || rect.Top >= rect.Bottom || !OnSurface(rect, surface_)) {
    return;
  }
  QPainter& painter = surface_.Painter();
  const TRect inside{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  if (const auto area = OnSurface(inside, surface_)) {
    Fill(painter, *area, Brush);
  }
  const TBrush outline{Pen.Color, bsSolid};
  const TRect edges[] = {
      {rect.Left, rect.Top, rect.Right, rect.Top + 1},
      {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom},
      {rect.Left, rect.Top, rect.Left + 1, rect.Bottom},
      {rect.Right - 1, rect.Top, rect.Right, rect.Bottom},
  };
  for (const TRect& edge : edges) {
    if (const auto area = OnSurface(edge, surface_)) {
      Fill(painter, *area, outline);
    }
  }
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
  if (graphic != nullptr) {
    graphic->Draw(*this, rect);
  }
}

void StretchImage(TCanvas& canvas, const TRect& rect, const QImage& image) {
  TSurface& target = canvas.Surface();
  if (image.isNull() || rect.Left >= rect.Right || rect.Top >= rect.Bottom ||
      !OnSurface(rect, target)) {
    return;
  }
  // Without smoothing Qt takes one source pixel for each destination pixel,
  // reads nothing else of the source and converts nothing of an RGB32 source.
  QPainter& painter = target.Painter();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QRectF destination(rect.Left, rect.Top, double(rect.Right) - rect.Left,
                           double(rect.Bottom) - rect.Top);
  painter.drawImage(destination, image, QRectF(image.rect()));
}

void TCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  if (text.empty() || surface_.Width() == 0 || surface_.Height() == 0) {
    return;
  }
  FontEntry& font = CachedFont(Font);
  const QString qtext = QString::fromStdString(text);
  QPainter& painter = surface_.Painter();
  if (Brush.Style == bsSolid) {
    const std::int64_t right = std::int64_t(x) + font.Width(text, qtext);
    const std::int64_t bottom = std::int64_t(y) + font.Metrics.height();
    const TRect box{x, y, std::int32_t(std::min<std::int64_t>(right, INT32_MAX)),
                    std::int32_t(std::min<std::int64_t>(bottom, INT32_MAX))};
    if (const auto area = OnSurface(box, surface_)) {
      Fill(painter, *area, Brush);
    }
  }
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setFont(font.Font);
  painter.setPen(ToQColor(Font.Color));
  painter.drawText(QPointF(x, double(y) + font.Metrics.ascent()), qtext);
}

std::int32_t TCanvas::TextWidth(const std::string& text) {
  return CachedFont(Font).Width(text, QString::fromStdString(text));
}

// The font's full height, whatever the text.
std::int32_t TCanvas::TextHeight(const std::string&) {
  return CachedFont(Font).Metrics.height();
}

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const {
  const QImage& image = surface_.Image();
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
    return clBlack;
  }
  const QRgb rgb = image.pixel(x, y);
  return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

std::int32_t TCanvas::SurfaceWidth() const {
  return surface_.Width();
}
std::int32_t TCanvas::SurfaceHeight() const {
  return surface_.Height();
}

bool TCanvas::SaveToPng(const std::string& path) const {
  return surface_.Image().save(QString::fromStdString(path), "PNG");
}
