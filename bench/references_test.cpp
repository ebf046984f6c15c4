// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bare_decode.h"
#include "bench/photos.h"
#include "bench/qt_repaint.h"
#include "bench/sampling.h"
#include "bench/scenes.h"
#include "tests/support/scratch_folder.h"
#include "tools/jpeg_writer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A picture whose every pixel differs from its neighbours, so that a sample
// taken one pixel off shows. Written at the highest quality.
std::string GrainPicture(const ScratchFolder& folder, int width, int height, int seed) {
  RgbImage image(width, height);
  std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(seed + 1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      image.Set(x, y, state >> 24, (state >> 16) & 255, (state >> 8) & 255);
    }
  }
  JpegOptions options;
  options.Quality = 100;
  const std::string path =
      folder.File("grain-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                  std::to_string(seed) + ".jpg");
  EXPECT_TRUE(WriteJpegFile(path, image, options));
  return path;
}

std::string Hex(TColor c) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c) & 0xFFFFFF);
  return text;
}

// The loop that stands for a later face must read the very source pixels that
// the card shows, at the very places: shrunk, enlarged, wide, high and square.
TEST(SamplingReferenceTest, CopiesThePixelsTheCardFaceShows) {
  ScratchFolder folder;
  const int sizes[][2] = {{800, 600}, {600, 800}, {500, 500}, {1000, 333}, {64, 48}, {191, 143}};
  for (const auto& [width, height] : sizes) {
    const std::string file = GrainPicture(folder, width, height, width);
    BenchBoard board(1920, 1080);
    board.LoadPicture(0, file);
    const std::int32_t x = board.Layout.CardX(0), y = board.Layout.CardY(0);
    DrawCardFace(board.View(), x, y, 0);

    const BareImage bare = BareDecode(ReadWholeFile(file));
    std::vector<std::uint32_t> surface(1920 * 1080, 0xFFFFFFFFu);
    const int cell = board.Layout.CellSize;
    SampleOnto(reinterpret_cast<const std::uint32_t*>(bare.Pixels.get()), bare.Width, bare.Height,
               bare.Width, surface.data(), 1920, FittedRect(cell, x + 4, y + 4, width, height));

    int different = 0;
    std::string first;
    for (int py = y + 4; py < y + 4 + cell; ++py) {
      for (int px = x + 4; px < x + 4 + cell; ++px) {
        const std::uint32_t argb = surface[py * 1920 + px];
        const TColor sampled = RGBColor((argb >> 16) & 255, (argb >> 8) & 255, argb & 255);
        const TColor shown = board.Surface.Canvas().Pixel(px, py);
        if (sampled != shown && different++ == 0) {
          first = std::to_string(px) + "," + std::to_string(py) + ": " + Hex(sampled) +
                  " instead of " + Hex(shown);
        }
      }
    }
    EXPECT_EQ(different, 0) << width << " x " << height << ", first at " << first;
  }
}

// The reference repaint draws every pixel the program's repaint draws, the
// captions' glyphs and boxes included, in either way of calling Qt: it does the
// same work, no less.
TEST(QtRepaintTest, DrawsThePixelsOfTheProgramsRepaint) {
  ScratchFolder folder;
  std::vector<std::string> deck;
  for (int k = 0; k < PairCount; ++k) {
    const bool portrait = k % 3 == 2, square = k % 5 == 4;
    deck.push_back(GrainPicture(folder,
                                square     ? 240
                                : portrait ? 180
                                           : 240,
                                square     ? 240
                                : portrait ? 240
                                           : 180,
                                k));
  }
  const ReferenceDeck reference(deck);
  // A fresh deal: every card face down, the captions on the background.
  GameState fresh{};
  for (std::int32_t column = 0; column < BoardSize; ++column) {
    for (std::int32_t row = 0; row < BoardSize; ++row) {
      fresh.Board[column][row] = (row * BoardSize + column) / 2;
    }
  }
  struct Scene {
    const char* Name;
    GameState Game;
    std::int32_t Width, Height;
    bool Window; // else a bitmap: a window this wide would not fit the test platform's screen
  };
  // The 4K board's hatches are larger than one piece of the hatch tile.
  for (const Scene& scene :
       {Scene{"mid-game", MidGame(), 760, 600, true}, Scene{"fresh deal", fresh, 640, 480, true},
        Scene{"mid-game at 4K", MidGame(), 3840, 1000, false}}) {
    std::unique_ptr<BenchWindow> window;
    BenchBoard bitmap(scene.Window ? 1 : scene.Width, scene.Window ? 1 : scene.Height);
    if (scene.Window) {
      window = std::make_unique<BenchWindow>(scene.Width, scene.Height);
    }
    TCanvas& canvas = scene.Window ? window->Canvas() : bitmap.Surface.Canvas();
    canvas.Brush.Color = clTeal;
    canvas.FillRect(Rect(0, 0, scene.Width, scene.Height));
    canvas.Brush.Color = clWhite;
    BenchBoard board(8, 8); // the program's pictures
    for (std::int32_t k = 0; k < PairCount; ++k) {
      board.LoadPicture(k, deck[k]);
    }
    const TBoardLayout layout = ComputeLayout(scene.Width);
    const TBoardView view{canvas, layout, scene.Game, board.Slots};
    PaintBoard(view);
    PaintBoard(view);

    const SurfaceShape shape = ShapeOf(canvas);
    ASSERT_EQ(shape.Ratio, 1.0);
    for (const QtCalls calls : {QtCalls::Cheapest, QtCalls::Plain}) {
      QtRepaint repaint(scene.Game, scene.Width, reference, shape, clTeal, calls);
      repaint.Paint();
      repaint.Paint();

      int different = 0;
      std::string first;
      for (int y = 0; y < shape.Height; ++y) {
        for (int x = 0; x < shape.Width; ++x) {
          const TColor expected = canvas.Pixel(x, y), got = repaint.DevicePixel(x, y);
          if (expected != got && different++ == 0) {
            first = std::to_string(x) + "," + std::to_string(y) + ": " + Hex(got) + " instead of " +
                    Hex(expected);
          }
        }
      }
      EXPECT_EQ(different, 0) << scene.Name << (calls == QtCalls::Plain ? ", plain" : "")
                              << ", first at " << first;
    }
  }
}

// At a device pixel ratio of 2 each window pixel of a card back (its black
// border, the hatch with its period and phase) is a 2 x 2 block of device
// pixels, as the program must draw it there.
TEST(QtRepaintTest, CardBacksAtRatioTwoAreTheBacksAtRatioOneDoubled) {
  ScratchFolder folder;
  const std::vector<std::string> deck(PairCount, GrainPicture(folder, 64, 48, 1));
  const ReferenceDeck reference(deck);
  GameState game{};
  for (std::int32_t column = 0; column < BoardSize; ++column) {
    for (std::int32_t row = 0; row < BoardSize; ++row) {
      game.Board[column][row] = (row * BoardSize + column) / 2;
    }
  }
  constexpr std::int32_t width = 640, height = 480;
  for (const QtCalls calls : {QtCalls::Cheapest, QtCalls::Plain}) {
    QtRepaint single(game, width, reference, SurfaceShape{width, height, 1.0}, clTeal, calls);
    QtRepaint twice(game, width, reference, SurfaceShape{2 * width, 2 * height, 2.0}, clTeal,
                    calls);
    single.Paint();
    twice.Paint();
    // The board's cards, up to the captions.
    const TBoardLayout layout = ComputeLayout(width);
    const std::int32_t right = layout.CardX(BoardSize), bottom = layout.CardY(BoardSize);
    int different = 0;
    std::string first;
    for (int y = 0; y < 2 * bottom; ++y) {
      for (int x = 0; x < 2 * right; ++x) {
        const TColor expected = single.DevicePixel(x / 2, y / 2), got = twice.DevicePixel(x, y);
        if (expected != got && different++ == 0) {
          first = std::to_string(x) + "," + std::to_string(y) + ": " + Hex(got) + " instead of " +
                  Hex(expected);
        }
      }
    }
    EXPECT_EQ(different, 0) << (calls == QtCalls::Plain ? "plain" : "cheapest") << ", first at "
                            << first;
  }
}

} // namespace
