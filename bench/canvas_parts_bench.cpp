// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The canvas operations a repaint is made of, one card's worth each, so that
// the table's rows can be taken apart: which operation costs what at the card
// sizes of a 1032 and a 3840 pixel wide window. Not rows of the table.

#include "bench/canvas_parts_bench.h"

#include "bench/photos.h"
#include "bench/scenes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// CellSize of a window of the given outer width, and its card's edge.
std::int32_t Cell(std::int32_t outerWidth) {
  return ComputeLayout(outerWidth).CellSize;
}

void PrepareBrush(TCanvas& canvas, TColor color, TBrushStyle style) {
  canvas.Brush.Color = color;
  canvas.Brush.Style = style;
}

void SolidFill(benchmark::State& state, std::int32_t outerWidth) {
  BenchBoard board(outerWidth, 768);
  TCanvas& canvas = board.Surface.Canvas();
  PrepareBrush(canvas, clBlack, bsSolid);
  const std::int32_t edge = Cell(outerWidth) + 8;
  for (auto _ : state) {
    canvas.FillRect(Rect(4, 4, 4 + edge, 4 + edge));
  }
}

void HatchFill(benchmark::State& state, std::int32_t outerWidth) {
  BenchBoard board(outerWidth, 768);
  TCanvas& canvas = board.Surface.Canvas();
  PrepareBrush(canvas, clRed, bsDiagCross);
  const std::int32_t edge = Cell(outerWidth);
  for (auto _ : state) {
    canvas.FillRect(Rect(8, 8, 8 + edge, 8 + edge));
  }
}

void FramedRectangle(benchmark::State& state, std::int32_t outerWidth) {
  BenchBoard board(outerWidth, 768);
  TCanvas& canvas = board.Surface.Canvas();
  PrepareBrush(canvas, clWhite, bsSolid);
  const std::int32_t edge = Cell(outerWidth) + 8;
  for (auto _ : state) {
    canvas.Rectangle(Rect(4, 4, 4 + edge, 4 + edge));
  }
}

void Caption(benchmark::State& state) {
  BenchBoard board(1032, 768);
  TCanvas& canvas = board.Surface.Canvas();
  PrepareBrush(canvas, clWhite, bsSolid);
  canvas.Font.Size = 14;
  canvas.Font.Color = clYellow;
  for (auto _ : state) {
    canvas.TextOut(100, 10, "Spieler 1");
  }
}

// A decoded picture stretched onto a landscape card's fitted picture rectangle.
void Stretch(benchmark::State& state, PhotoRecipe recipe, std::int32_t outerWidth) {
  BenchBoard board(outerWidth, 768);
  board.LoadPicture(0, PhotoFile(PhotoCacheFolder(), recipe));
  board.DecodePicture(0);
  const std::int32_t edge = Cell(outerWidth);
  const TRect fitted = Rect(8, 8, 8 + edge, 8 + edge * 3 / 4);
  for (auto _ : state) {
    board.Surface.Canvas().StretchDraw(fitted, board.Slots.Pictures[0]);
  }
}

// A whole face-down card, and a whole face of a decoded picture, as a repaint
// draws them.
void CardBack(benchmark::State& state, std::int32_t outerWidth) {
  BenchBoard board(outerWidth, 768);
  const TBoardView view = board.View();
  for (auto _ : state) {
    DrawCardBack(view, 1, 0);
  }
}

void CardFace(benchmark::State& state, PhotoRecipe recipe, std::int32_t outerWidth) {
  BenchBoard board(outerWidth, 768);
  board.LoadPicture(0, PhotoFile(PhotoCacheFolder(), recipe));
  board.DecodePicture(0);
  const TBoardView view = board.View();
  for (auto _ : state) {
    DrawCardFace(view, board.Layout.CardX(1), board.Layout.CardY(0), 0);
  }
}

double Least(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

const PhotoRecipe Small = {640, 480, false, 4};
const PhotoRecipe Photo = {4000, 3000, false, 1};

} // namespace

void RegisterCanvasParts() {
  const auto add = [](const std::string& name, auto function, auto... arguments) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
      function(state, arguments...);
    })->ComputeStatistics("min", Least);
  };
  for (const std::int32_t width : {1032, 3840}) {
    const std::string card = "card_" + std::to_string(width);
    add("SolidFill/" + card, SolidFill, width);
    add("HatchFill/" + card, HatchFill, width);
    add("FramedRectangle/" + card, FramedRectangle, width);
    add("CardBack/" + card, CardBack, width);
    add("CardFace/vga_" + card, CardFace, Small, width);
    add("Stretch/vga_" + card, Stretch, Small, width);
    add("Stretch/photo12_" + card, Stretch, Photo, width);
  }
  add("Caption", Caption);
}
