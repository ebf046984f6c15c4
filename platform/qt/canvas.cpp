#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_surface.h"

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

// The hatch lines in lines' colour, one period larger than a piece so that a
// piece of any phase can be cut from it: on a transparent tile when no
// background is given, else on an opaque one of that colour. Qt's diagonal
// cross pattern is the 8 x 8 hatch with lines where x % 8 == y % 8 or
// x % 8 == 7 - y % 8. One tile of each kind is kept, for the last colours.
const QImage& HatchTile(QRgb lines, std::optional<QRgb> background) {
  struct Cached {
    QImage Tile;
    QRgb Lines = 0;
    std::optional<QRgb> Background;
  };
  static Cached kinds[2];
  Cached& cached = kinds[background ? 1 : 0];
  if (cached.Tile.isNull() || cached.Lines != lines || cached.Background != background) {
    cached.Tile = QImage(kHatchPiece + 8, kHatchPiece + 8,
                         background ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    cached.Tile.fill(background ? QColor::fromRgb(*background) : QColor(Qt::transparent));
    QPainter painter(&cached.Tile);
    painter.fillRect(cached.Tile.rect(), QBrush(QColor::fromRgb(lines), Qt::DiagCrossPattern));
    cached.Lines = lines;
    cached.Background = background;
  }
  return cached.Tile;
}

// Expects area to lie on the painter's image, at non-negative coordinates.
// Copies cut-outs of tile so that its pattern stays anchored at the origin.
void DrawTiled(QPainter& painter, const QRect& area, const QImage& tile) {
  for (int y = area.top(); y <= area.bottom(); y += kHatchPiece) {
    for (int x = area.left(); x <= area.right(); x += kHatchPiece) {
      const int width = std::min(kHatchPiece, area.right() + 1 - x);
      const int height = std::min(kHatchPiece, area.bottom() + 1 - y);
      painter.drawImage(QPoint(x, y), tile, QRect(x % 8, y % 8, width, height));
    }
  }
}

// Expects area to lie on the surface. A hatch leaves the pixels between its lines.
void Fill(TSurface& surface, const QRect& area, const TBrush& brush) {
  const QColor color = ToQColor(brush.Color);
  if (brush.Style == bsDiagCross) {
    const std::optional<TSurface::SolidArea> below = surface.LastSolidFill();
    QPainter& painter = surface.Painter();
    if (below && below->Area.contains(area)) {
      // One colour lies below (a card's back is a black fill, then the hatch):
      // copying lines and gaps together costs a fraction of blending the lines.
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      DrawTiled(painter, area, HatchTile(color.rgb(), below->Color));
    } else {
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      DrawTiled(painter, area, HatchTile(color.rgb(), std::nullopt));
    }
    return;
  }
  QPainter& painter = surface.Painter();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(area, color);
  surface.NoteSolidFill(area, color.rgb());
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
    Fill(surface_, *area, Brush);
  }
}

void TCanvas::Rectangle(const TRect& rect) {
  if (rect.Left >= rect.Right || rect.Top >= rect.Bottom || !OnSurface(rect, surface_)) {
    return;
  }
  const TRect inside{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  if (const auto area = OnSurface(inside, surface_)) {
    // A face fills its frame, then outlines it with the same brush: the inside
    // has that colour already.
    const auto& below = surface_.LastSolidFill();
    const bool filled = Brush.Style == bsSolid && below && below->Area.contains(*area) &&
                        below->Color == ToQColor(Brush.Color).rgb();
    if (!filled) {
      Fill(surface_, *area, Brush);
    }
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
      Fill(surface_, *area, outline);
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
  if (Brush.Style == bsSolid) {
    const std::int64_t right = std::int64_t(x) + font.Width(text, qtext);
    const std::int64_t bottom = std::int64_t(y) + font.Metrics.height();
    const TRect box{x, y, std::int32_t(std::min<std::int64_t>(right, INT32_MAX)),
                    std::int32_t(std::min<std::int64_t>(bottom, INT32_MAX))};
    if (const auto area = OnSurface(box, surface_)) {
      Fill(surface_, *area, Brush);
    }
  }
  QPainter& painter = surface_.Painter();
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
