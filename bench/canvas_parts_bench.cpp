// The canvas operations a repaint is made of, one card's worth each, so that
// the table's rows can be taken apart: which operation costs what at the card
// sizes of a 1032 and a 3840 pixel wide window, and what sampling a big image
// costs without any of the program around it. Not rows of the table.

#include "bench/bare_decode.h"
#include "bench/photos.h"
#include "bench/scenes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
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

// One source pixel read per destination pixel with a plain loop, onto a card's
// 191 x 143 picture rectangle: what sampling a decoded image costs by itself.
void BareSample(benchmark::State& state, PhotoRecipe recipe) {
  const BareImage image = BareDecode(ReadWholeFile(PhotoFile(PhotoCacheFolder(), recipe)));
  constexpr int width = 191, height = 143;
  std::vector<std::uint32_t> card(width * height);
  const auto* source = reinterpret_cast<const std::uint32_t*>(image.Pixels.get());
  const std::int64_t stepX = (std::int64_t{image.Width} << 16) / width;
  const std::int64_t stepY = (std::int64_t{image.Height} << 16) / height;
  for (auto _ : state) {
    for (int y = 0; y < height; ++y) {
      const std::uint32_t* row = source + ((y * stepY) >> 16) * image.Width;
      for (int x = 0; x < width; ++x) {
        card[y * width + x] = row[(x * stepX) >> 16];
      }
    }
    benchmark::DoNotOptimize(card.data());
    benchmark::ClobberMemory();
  }
}

double Least(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

const PhotoRecipe Small = {640, 480, false, 4};
const PhotoRecipe Photo = {4000, 3000, false, 1};

BENCHMARK_CAPTURE(SolidFill, card_1032, 1032)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(SolidFill, card_3840, 3840)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(HatchFill, card_1032, 1032)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(HatchFill, card_3840, 3840)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(FramedRectangle, card_1032, 1032)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(FramedRectangle, card_3840, 3840)->ComputeStatistics("min", Least);
BENCHMARK(Caption)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(CardBack, card_1032, 1032)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(CardBack, card_3840, 3840)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(CardFace, vga_card_1032, Small, 1032)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(CardFace, vga_card_3840, Small, 3840)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(BareSample, vga, Small)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(BareSample, photo48, PhotoRecipe{8000, 6000, false, 3})
    ->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(Stretch, vga_card_1032, Small, 1032)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(Stretch, vga_card_3840, Small, 3840)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(Stretch, photo12_card_1032, Photo, 1032)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(Stretch, photo12_card_3840, Photo, 3840)->ComputeStatistics("min", Least);

} // namespace
