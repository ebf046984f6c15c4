// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A window surface for the board drawing: a bitmap erased to teal as the window
// is before a paint, with the game record, the layout and the picture slots
// that the drawing reads. Shared by the view suites.

#include "game/game_state.h"
#include "pictures/picture_set.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/graphic.h"
#include "platform/rect.h"
#include "tests/support/game_record.h"
#include "tests/support/pixels.h"
#include "view/board_painting.h"
#include "view/card_drawing.h"
#include "view/layout.h"

#include <cstdint>
#include <memory>
#include <vector>

// A width x height bitmap in one colour.
inline std::unique_ptr<TBitmap> SolidTile(TColor color, std::int32_t width, std::int32_t height) {
  auto tile = std::make_unique<TBitmap>();
  tile->SetWidth(width);
  tile->SetHeight(height);
  tile->Canvas().Brush.Color = color;
  tile->Canvas().Brush.Style = bsSolid;
  tile->Canvas().FillRect(Rect(0, 0, width, height));
  return tile;
}

class BoardSurface {
public:
  BoardSurface(std::int32_t width, std::int32_t height) {
    bitmap_.SetWidth(width);
    bitmap_.SetHeight(height);
    Erase();
  }
  BoardSurface(const BoardSurface&) = delete;
  BoardSurface& operator=(const BoardSurface&) = delete;

  // Fills the surface with teal and leaves the brush as a fresh window canvas has it.
  void Erase() {
    TCanvas& canvas = Canvas();
    canvas.Brush.Color = clTeal;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Rect(0, 0, canvas.SurfaceWidth(), canvas.SurfaceHeight()));
    canvas.Brush.Color = clWhite;
  }

  // Puts a tile into FallbackTiles[index]; the surface owns it.
  TBitmap* SetTile(std::int32_t index, std::unique_ptr<TBitmap> tile) {
    Slots.FallbackTiles[index] = tile.get();
    owned_.push_back(std::move(tile));
    return Slots.FallbackTiles[index];
  }

  // What a repaint of a window of outerWidth does: the layout, then the painting.
  void Paint(std::int32_t outerWidth) {
    Layout = ComputeLayout(outerWidth);
    PaintBoard(View);
  }

  TCanvas& Canvas() { return bitmap_.Canvas(); }
  TColor At(std::int32_t x, std::int32_t y) { return Canvas().Pixel(x, y); }

private:
  TBitmap bitmap_;
  std::vector<std::unique_ptr<TGraphic>> owned_;

public:
  GameState Game = SideBySideDeal();
  TBoardLayout Layout;
  TPictureSlots Slots;
  TBoardView View{bitmap_.Canvas(), Layout, Game, Slots};
};
