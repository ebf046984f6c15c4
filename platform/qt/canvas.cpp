// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/canvas.h"

#include "platform/graphic.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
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

// The device pixels of rect that lie on the surface; nothing when that part is
// empty or rect is inverted.
std::optional<QRect> OnSurface(const TRect& rect, const TSurface& surface) {
  const std::int64_t left = std::max<std::int64_t>(surface.Edge(rect.Left), 0);
  const std::int64_t top = std::max<std::int64_t>(surface.Edge(rect.Top), 0);
  const std::int64_t right =
      std::min<std::int64_t>(surface.Edge(rect.Right), surface.DeviceWidth());
  const std::int64_t bottom =
      std::min<std::int64_t>(surface.Edge(rect.Bottom), surface.DeviceHeight());
  if (left >= right || top >= bottom) {
    return std::nullopt;
  }
  return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

// Side of the square pieces, in device pixels, in which a hatch is drawn.
constexpr int kHatchPiece = 256;

// The hatch's period in device pixels: the device width of the shortest run of
// whole 8-pixel logical periods that ends on a device pixel edge; 0 when there
// is none short enough to tile with.
int HatchPeriod(double ratio) {
  for (int periods = 1; periods <= 16; ++periods) {
    const double device = 8.0 * periods * ratio;
    if (std::abs(device - std::round(device)) < 1e-6) {
      return int(std::round(device));
    }
  }
  return 0;
}

// The hatch on the device pixels of area (at non-negative coordinates): a
// logical pixel (x, y) lies on a line when x % 8 == y % 8 or x % 8 == 7 - y % 8,
// and each device pixel shows the logical pixel that covers it. Lines in
// lines' colour; between them background, or transparent when none is given.
QImage HatchImage(const QRect& area, double ratio, QRgb lines, std::optional<QRgb> background) {
  QImage image(area.size(),
               background ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  std::vector<int> column(area.width());
  for (int i = 0; i < area.width(); ++i) {
    column[i] = int(LogicalAt(area.left() + i, ratio) % 8);
  }
  const QRgb gap = background ? *background : 0;
  for (int j = 0; j < area.height(); ++j) {
    const int row = int(LogicalAt(area.top() + j, ratio) % 8);
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(j));
    for (int i = 0; i < area.width(); ++i) {
      pixels[i] = column[i] == row || column[i] == 7 - row ? lines : gap;
    }
  }
  return image;
}

// The hatch anchored at the device origin, one period larger than a piece so
// that a piece of any phase can be cut from it. The last few kinds are kept.
struct HatchTile {
  QImage Tile;
  int Period = 0;
  double Ratio = 0;
  QRgb Lines = 0;
  std::optional<QRgb> Background;
};

const HatchTile& CachedHatchTile(double ratio, QRgb lines, std::optional<QRgb> background) {
  static HatchTile kept[4];
  static int next = 0;
  for (const HatchTile& tile : kept) {
    if (!tile.Tile.isNull() && tile.Ratio == ratio && tile.Lines == lines &&
        tile.Background == background) {
      return tile;
    }
  }
  HatchTile& tile = kept[next];
  next = (next + 1) % 4;
  tile.Period = HatchPeriod(ratio);
  const int side = kHatchPiece + tile.Period;
  tile.Tile = HatchImage(QRect(0, 0, side, side), ratio, lines, background);
  tile.Ratio = ratio;
  tile.Lines = lines;
  tile.Background = background;
  return tile;
}

// Expects area to lie on the painter's image, at non-negative coordinates.
// Draws the hatch so that its pattern stays anchored at the origin.
void DrawHatch(QPainter& painter, const QRect& area, double ratio, QRgb lines,
               std::optional<QRgb> background) {
  const HatchTile& tile = CachedHatchTile(ratio, lines, background);
  if (tile.Period == 0) {
    // No period to tile with at this ratio: the area's own hatch.
    painter.drawImage(area.topLeft(), HatchImage(area, ratio, lines, background));
    return;
  }
  for (int y = area.top(); y <= area.bottom(); y += kHatchPiece) {
    for (int x = area.left(); x <= area.right(); x += kHatchPiece) {
      const int width = std::min(kHatchPiece, area.right() + 1 - x);
      const int height = std::min(kHatchPiece, area.bottom() + 1 - y);
      painter.drawImage(QPoint(x, y), tile.Tile,
                        QRect(x % tile.Period, y % tile.Period, width, height));
    }
  }
}

// Expects area (device pixels) to lie on the surface. A hatch leaves the pixels
// between its lines.
void Fill(TSurface& surface, const QRect& area, const TBrush& brush) {
  const QColor color = ToQColor(brush.Color);
  if (brush.Style == bsDiagCross) {
    const std::optional<TSurface::SolidArea> below = surface.LastSolidFill();
    QPainter& painter = surface.Painter();
    if (below && below->Area.contains(area)) {
      // One colour lies below (a card's back is a black fill, then the hatch):
      // copying lines and gaps together costs a fraction of blending the lines.
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      DrawHatch(painter, area, surface.Ratio(), color.rgb(), below->Color);
    } else {
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      DrawHatch(painter, area, surface.Ratio(), color.rgb(), std::nullopt);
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

  // The same face at ratio times the size, for glyphs drawn in device pixels.
  // Qt's text drawn through a scaling transform turns, at larger sizes, into
  // blended outlines; a font of the device size keeps single-colour glyphs.
  const QFont& AtRatio(double ratio) {
    if (ratio != DeviceRatio) {
      DeviceFont = Font;
      // Points on an image of 96 pixels per inch: a fractional pixel size.
      DeviceFont.setPointSizeF(Font.pixelSize() * ratio * 72 / 96);
      DeviceRatio = ratio;
    }
    return DeviceFont;
  }
  QFont DeviceFont;
  double DeviceRatio = 0;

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
  entries.push_back(std::make_unique<FontEntry>(
      FontEntry{font.Name, font.Size, qfont, QFontMetrics(qfont), {}, {}, 0}));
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
  // Each logical pixel of the outline covers its device pixels.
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
  const double left = double(target.Edge(rect.Left));
  const double top = double(target.Edge(rect.Top));
  const QRectF destination(left, top, double(target.Edge(rect.Right)) - left,
                           double(target.Edge(rect.Bottom)) - top);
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
  painter.setPen(ToQColor(Font.Color));
  const double ratio = surface_.Ratio();
  if (ratio == 1) {
    painter.setFont(font.Font);
    painter.drawText(QPointF(x, double(y) + font.Metrics.ascent()), qtext);
    return;
  }
  // From the logical baseline, in a font of the device size.
  painter.setFont(font.AtRatio(ratio));
  painter.drawText(QPointF(x * ratio, (double(y) + font.Metrics.ascent()) * ratio), qtext);
}
