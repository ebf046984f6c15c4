// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The least work of a board repaint: the Qt calls that the repaint comes down
// to (solid fills, hatch fills, outlined rectangles, scaled pictures and
// texts, in the repaint's order and at its pixel sizes), issued straight
// through one QPainter on a QImage of the window surface's size, with nothing
// of the program in between. Its geometry comes from the board's rules, worked
// out here once; its pictures are decoded by libjpeg alone.

#include "bench/bare_decode.h"
#include "game/game_state.h"
#include "platform/canvas.h"
#include "platform/colors.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A drawing surface in device pixels and its device pixel ratio.
struct SurfaceShape {
  int Width = 0;
  int Height = 0;
  double Ratio = 1;
};

// The surface behind canvas as it is now.
SurfaceShape ShapeOf(TCanvas& canvas);

// The device pixel ratio of the primary screen; creates the Qt application
// when there is none yet.
double ScreenRatio();

// Pictures decoded at full size by libjpeg alone, each into a block of the
// program's own allocator, as the program keeps its decoded pictures.
class ReferenceDeck {
public:
  // Picture k from files[k]; throws std::runtime_error when one cannot be decoded.
  explicit ReferenceDeck(const std::vector<std::string>& files);
  ~ReferenceDeck();
  ReferenceDeck(const ReferenceDeck&) = delete;
  ReferenceDeck& operator=(const ReferenceDeck&) = delete;

  struct Impl;
  const Impl& Pictures() const { return *impl_; }
  // Expects k below the number of files. Picture k.
  const BareImage& Decoded(std::size_t k) const;

private:
  std::unique_ptr<Impl> impl_;
};

// How the reference draws what has more than one way in Qt.
enum class QtCalls {
  // The cheapest calls known for each part: a hatch over the black it is known
  // to lie on copied opaque from a tile made once, outlines as four one-pixel
  // fills, the inside of an outline left as the fill before made it.
  Cheapest,
  // Qt's own drawing of each part: the diagonal cross brush blended over the
  // black, an outlined and filled drawRect.
  Plain,
};

class QtRepaint {
public:
  // The repaint of game in a window of outerWidth, on a surface of shape
  // filled with background, with the pictures of deck, which must outlive it.
  QtRepaint(const GameState& game, std::int32_t outerWidth, const ReferenceDeck& deck,
            SurfaceShape shape, TColor background, QtCalls calls = QtCalls::Cheapest);
  ~QtRepaint();
  QtRepaint(const QtRepaint&) = delete;
  QtRepaint& operator=(const QtRepaint&) = delete;

  // One repaint. The painter stays open from one repaint to the next.
  void Paint();
  // The colour of a device pixel of the surface, clBlack outside it.
  TColor DevicePixel(int x, int y);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
