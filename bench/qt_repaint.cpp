// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/qt_repaint.h"

#include "bench/bare_decode.h"
#include "bench/photos.h"
#include "bench/program_pages.h"
#include "bench/sampling.h"
#include "platform/application.h"
#include "platform/font_points.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

SurfaceShape ShapeOf(TCanvas& canvas) {
  return SurfaceShape{canvas.DeviceWidth(), canvas.DeviceHeight(), canvas.DevicePixelRatio()};
}

double ScreenRatio() {
  Application->Initialize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

struct ReferenceDeck::Impl {
  std::vector<BareImage> Decoded;
  std::vector<QImage> Images; // over Decoded's pixels
};

ReferenceDeck::ReferenceDeck(const std::vector<std::string>& files)
    : impl_(std::make_unique<Impl>()) {
  for (const std::string& file : files) {
    BareImage& bare = impl_->Decoded.emplace_back(BareDecodeInProgramPages(ReadWholeFile(file)));
    impl_->Images.emplace_back(bare.Pixels.get(), bare.Width, bare.Height,
                               static_cast<qsizetype>(bare.Width) * 4, QImage::Format_RGB32);
  }
}

ReferenceDeck::~ReferenceDeck() = default;

const BareImage& ReferenceDeck::Decoded(std::size_t k) const {
  return impl_->Decoded.at(k);
}

namespace {

QColor Colour(int r, int g, int b) {
  return QColor(r, g, b);
}

// The board's geometry for a window of outer width.
struct Grid {
  int Cell;
  int Origin;
  int Pitch() const { return Cell + 12; }
  int CardX(int column) const { return Origin + column * Pitch() + 4; }
  int CardY(int row) const { return Origin + row * Pitch() + 4; }
};

Grid GridFor(std::int32_t outerWidth) {
  const int cell = (outerWidth - 200) / 9;
  return Grid{cell, cell / 2};
}

} // namespace

struct QtRepaint::Impl {
  struct Back {
    QRect Frame;
    QRect Hatch;
  };
  struct Face {
    QRect Frame;
    QRectF Picture; // empty for a card without a picture
    const QImage* Image;
  };
  struct Caption {
    QRect Box; // empty when the captions stand on the background
    QPointF Baseline;
    QString Text;
    QColor Colour;
  };

  QtCalls Calls = QtCalls::Cheapest;
  QImage Surface;
  QPainter Painter;
  QBrush Hatch{Colour(255, 0, 0), Qt::DiagCrossPattern};
  // Red hatch lines on black, one period larger than a piece, so that a piece
  // of any phase can be cut from it; a hatch is copied in square pieces of
  // kHatchPiece, which keep the tile small enough for the core's own cache.
  static constexpr int kHatchPiece = 256;
  QImage HatchTile;
  QFont Font;
  std::vector<Back> Backs;
  std::vector<Face> Turn;
  std::vector<Caption> Captions;
  std::vector<Face> Stacks;

  Face MakeFace(const Grid& grid, int x, int y, std::int32_t picture, const ReferenceDeck& deck) {
    Face face{QRect(x, y, grid.Cell + 8, grid.Cell + 8), QRectF(), nullptr};
    const std::vector<QImage>& images = deck.Pictures().Images;
    if (picture >= 0 && picture < static_cast<std::int32_t>(images.size())) {
      face.Image = &images[picture];
      const PixelRect fitted =
          FittedRect(grid.Cell, x + 4, y + 4, face.Image->width(), face.Image->height());
      face.Picture =
          QRectF(fitted.Left, fitted.Top, fitted.Right - fitted.Left, fitted.Bottom - fitted.Top);
    }
    return face;
  }

  void DrawBack(const Back& back) {
    Painter.fillRect(back.Frame, Qt::black);
    if (Calls == QtCalls::Plain) {
      Painter.fillRect(back.Hatch, Hatch);
      return;
    }
    // The tile's pattern is anchored at the surface's origin.
    const QRect& area = back.Hatch;
    for (int y = area.top(); y <= area.bottom(); y += kHatchPiece) {
      for (int x = area.left(); x <= area.right(); x += kHatchPiece) {
        const int width = std::min(kHatchPiece, area.right() + 1 - x);
        const int height = std::min(kHatchPiece, area.bottom() + 1 - y);
        Painter.drawImage(QPoint(x, y), HatchTile, QRect(x % 8, y % 8, width, height));
      }
    }
  }

  void DrawFace(const Face& face) {
    Painter.fillRect(face.Frame, Qt::white);
    if (Calls == QtCalls::Plain) {
      Painter.setPen(Qt::black);
      Painter.setBrush(Qt::white);
      Painter.drawRect(face.Frame.adjusted(0, 0, -1, -1));
    } else {
      const QRect& f = face.Frame;
      Painter.fillRect(QRect(f.left(), f.top(), f.width(), 1), Qt::black);
      Painter.fillRect(QRect(f.left(), f.bottom(), f.width(), 1), Qt::black);
      Painter.fillRect(QRect(f.left(), f.top(), 1, f.height()), Qt::black);
      Painter.fillRect(QRect(f.right(), f.top(), 1, f.height()), Qt::black);
    }
    if (face.Image != nullptr) {
      Painter.drawImage(face.Picture, *face.Image);
    }
  }
};

QtRepaint::QtRepaint(const GameState& game, std::int32_t outerWidth, const ReferenceDeck& deck,
                     SurfaceShape shape, TColor background, QtCalls calls)
    : impl_(std::make_unique<Impl>()) {
  Application->Initialize();
  Impl& d = *impl_;
  d.Calls = calls;
  d.Surface = QImage(shape.Width, shape.Height, QImage::Format_RGB32);
  d.Surface.setDevicePixelRatio(shape.Ratio);
  d.Surface.fill(Colour(GetRValue(background), GetGValue(background), GetBValue(background)));

  const Grid grid = GridFor(outerWidth);
  d.HatchTile = QImage(Impl::kHatchPiece + 8, Impl::kHatchPiece + 8, QImage::Format_RGB32);
  d.HatchTile.fill(Qt::black);
  QPainter(&d.HatchTile).fillRect(d.HatchTile.rect(), d.Hatch);
  bool anyOnBoard = false;
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      if (game.Board[column][row] == RemovedCard) {
        continue;
      }
      anyOnBoard = true;
      const int x = grid.CardX(column), y = grid.CardY(row);
      d.Backs.push_back(
          {QRect(x, y, grid.Cell + 8, grid.Cell + 8), QRect(x + 4, y + 4, grid.Cell, grid.Cell)});
    }
  }
  for (int k = 0; k < game.OpenCount; ++k) {
    const int column = game.OpenColumn[k], row = game.OpenRow[k];
    d.Turn.push_back(
        d.MakeFace(grid, grid.CardX(column), grid.CardY(row), game.Board[column][row], deck));
  }

  // The captions' font: 14 points at the screen's resolution, no smoothing.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : kDesignDpi;
  d.Font = QFont(QStringLiteral("Liberation Sans"));
  d.Font.setPixelSize(static_cast<int>(std::lround(PointsToPixels(14, dpi))));
  d.Font.setWeight(QFont::Normal);
  d.Font.setStyle(QFont::StyleNormal);
  d.Font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(d.Font);
  // A card face drawn last leaves a solid white brush, which fills the text
  // boxes; a card back leaves the hatch, which fills nothing.
  const bool boxes = game.OpenCount > 0 || !anyOnBoard;
  for (int player = 0; player < 2; ++player) {
    const QString text = player == 0 ? QStringLiteral("Spieler 1") : QStringLiteral("Spieler 2");
    const int x = grid.Origin + (6 + player) * grid.Pitch() + grid.Cell / 2;
    const int y = grid.Origin;
    const QRect box =
        boxes ? QRect(x, y, metrics.horizontalAdvance(text), metrics.height()) : QRect();
    d.Captions.push_back(
        {box, QPointF(x, y + metrics.ascent()), text,
         game.CurrentPlayer == player ? Colour(255, 255, 0) : Colour(128, 128, 128)});
  }

  for (int player = 0; player < 2; ++player) {
    for (int j = 0; j < game.PlayerStack[player].Count; ++j) {
      const int x = grid.Origin + (6 + player) * grid.Pitch() + grid.Cell / 4;
      const int y = grid.Origin + 4 + grid.Cell / 4 + (j * grid.Cell) / 4;
      d.Stacks.push_back(d.MakeFace(grid, x, y, game.PlayerStack[player].Cards[j], deck));
    }
  }
}

QtRepaint::~QtRepaint() = default;

void QtRepaint::Paint() {
  Impl& d = *impl_;
  QPainter& painter = d.Painter;
  if (!painter.isActive()) {
    painter.begin(&d.Surface);
    // The hatch keeps its period in window pixels at any device pixel ratio.
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
  }
  // Everything but the text replaces the pixels it covers.
  const auto mode = d.Calls == QtCalls::Plain ? QPainter::CompositionMode_SourceOver
                                              : QPainter::CompositionMode_Source;
  painter.setCompositionMode(mode);
  for (const Impl::Back& back : d.Backs) {
    d.DrawBack(back);
  }
  for (const Impl::Face& face : d.Turn) {
    d.DrawFace(face);
  }
  painter.setFont(d.Font);
  for (const Impl::Caption& caption : d.Captions) {
    if (!caption.Box.isEmpty()) {
      painter.fillRect(caption.Box, Qt::white);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(caption.Colour);
    painter.drawText(caption.Baseline, caption.Text);
    painter.setCompositionMode(mode);
  }
  for (const Impl::Face& face : d.Stacks) {
    d.DrawFace(face);
  }
}

TColor QtRepaint::DevicePixel(int x, int y) {
  if (impl_->Painter.isActive()) {
    impl_->Painter.end();
  }
  const QImage& image = impl_->Surface;
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
    return clBlack;
  }
  const QRgb rgb = image.pixel(x, y);
  return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
