// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_render_board: deals a game, plays it to a chosen state and writes the
// painted board as a PNG, so that a person can look at a game in any state.
//
//   zwikko_render_board WIDTH PAIRS OPEN OUT.png [--pictures FOLDER] [--seed SECONDS]
//
// WIDTH is the window's outer width (the surface is WIDTH x 768). PAIRS pairs
// are won, taken in reading order, the players taking turns with a miss between
// two wins; then OPEN (0..2) cards are turned up, the first still on the board.
// Pictures come from the "*.jpg" files of FOLDER as the game loads them, else
// every index gets a coloured tile showing its number.

#include "game/deal.h"
#include "game/testing/time_source_testing.h"
#include "game/turn.h"
#include "pictures/picture_set.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/conversions.h"
#include "platform/dialogs.h"
#include "platform/rect.h"
#include "platform/testing/dialogs_testing.h"
#include "view/board_painting.h"
#include "view/layout.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Options {
  std::int32_t Width = 0, Pairs = 0, Open = 0;
  std::string Output, Pictures;
  std::optional<std::int64_t> Seed;
};

// Fills options from the command line; false, with a message, when it does not fit.
bool ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--pictures" && i + 1 < argc) {
      options.Pictures = argv[++i];
    } else if (arg == "--seed" && i + 1 < argc) {
      options.Seed = std::stoll(argv[++i]);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 4) {
    std::cerr << "usage: zwikko_render_board WIDTH PAIRS OPEN OUT.png [--pictures FOLDER] "
                 "[--seed SECONDS]\n";
    return false;
  }
  options.Width = std::stoi(positional[0]);
  options.Pairs = std::stoi(positional[1]);
  options.Open = std::stoi(positional[2]);
  options.Output = positional[3];
  if (options.Width < 1 || options.Pairs < 0 || options.Pairs > PairCount || options.Open < 0 ||
      options.Open > 2 || (options.Open > 0 && options.Pairs == PairCount)) {
    std::cerr << "WIDTH >= 1, PAIRS 0..18, OPEN 0..2 with a card left to turn up\n";
    return false;
  }
  return true;
}

// The cells still on the board, in reading order.
std::vector<std::pair<std::int32_t, std::int32_t>> CardsOnBoard(const GameState& game) {
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  for (std::int32_t row = 0; row < BoardSize; ++row) {
    for (std::int32_t column = 0; column < BoardSize; ++column) {
      if (game.Board[column][row] != RemovedCard) {
        cells.emplace_back(column, row);
      }
    }
  }
  return cells;
}

// Turns up the first card on the board and the first later one that does
// (pair) or does not (miss) match it, and resolves the turn.
void PlayTurn(GameState& game, bool pair) {
  const auto cells = CardsOnBoard(game);
  const auto [c0, r0] = cells.front();
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const auto [c1, r1] = cells[i];
    if ((game.Board[c1][r1] == game.Board[c0][r0]) == pair) {
      UncoverCard(game, c0, r0);
      UncoverCard(game, c1, r1);
      ResolveTurn(game);
      return;
    }
  }
}

void PlayToState(GameState& game, const Options& options) {
  for (std::int32_t k = 0; k < options.Pairs; ++k) {
    PlayTurn(game, true);
    if (k + 1 < options.Pairs && CardsOnBoard(game).size() > 2) {
      PlayTurn(game, false);
    }
  }
  const auto cells = CardsOnBoard(game);
  for (std::int32_t k = 0; k < options.Open; ++k) {
    UncoverCard(game, cells[k].first, cells[k].second);
  }
}

// An 80 x 80 tile in a colour of its own with the index's number on it.
std::unique_ptr<TBitmap> NumberedTile(std::int32_t index) {
  constexpr std::int32_t size = 80;
  auto tile = std::make_unique<TBitmap>();
  tile->SetWidth(size);
  tile->SetHeight(size);
  TCanvas& canvas = tile->Canvas();
  canvas.Brush.Color = RGBColor(60 + 10 * index, 220 - 9 * index, 120 + 7 * (index % 5));
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(Rect(0, 0, size, size));
  canvas.Font.Size = 20;
  canvas.Font.Color = clBlack;
  canvas.TextOut(24, 24, IntToStr(index + 1));
  return tile;
}

// The window's surface, erased to its background as before a paint.
void Erase(TBitmap& surface) {
  TCanvas& canvas = surface.Canvas();
  canvas.Brush.Color = clTeal;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(Rect(0, 0, canvas.SurfaceWidth(), canvas.SurfaceHeight()));
  canvas.Brush.Color = clWhite;
}

int Render(const Options& options) {
  GameState game{};
  if (options.Seed) {
    FixedClock clock(*options.Seed);
    NewGame(game);
  } else {
    NewGame(game);
  }
  PlayToState(game, options);
  TPictureSlots slots;
  std::vector<std::unique_ptr<TBitmap>> tiles;
  if (options.Pictures.empty()) {
    for (std::int32_t i = 0; i < PairCount; ++i) {
      tiles.push_back(NumberedTile(i));
      slots.FallbackTiles[i] = tiles.back().get();
    }
  } else {
    SetMessageBoxHook([](TMessageBoxKind, const std::string&, const std::string& text) {
      std::cerr << text << "\n";
    });
    std::filesystem::current_path(options.Pictures);
    LoadPictureSet(slots);
  }
  TBitmap surface;
  surface.SetWidth(options.Width);
  surface.SetHeight(768);
  Erase(surface);
  const TBoardLayout layout = ComputeLayout(options.Width);
  PaintBoard(TBoardView{surface.Canvas(), layout, game, slots});
  const bool saved = surface.Canvas().SaveToPng(options.Output);
  if (!options.Pictures.empty()) {
    ReleasePictureSet(slots);
  }
  if (!saved) {
    std::cerr << "cannot write " << options.Output << "\n";
    return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  // The tool never shows a window.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  try {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
      return 2;
    }
    return Render(options);
  } catch (const std::exception& e) {
    std::cerr << "zwikko_render_board: " << e.what() << "\n";
    return 1;
  }
}
