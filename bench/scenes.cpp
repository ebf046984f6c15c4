// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/scenes.h"

#include "game/deal.h"
#include "game/testing/time_source_testing.h"
#include "platform/application.h"
#include "platform/picture/jpeg.h"

#include <stdexcept>

BenchBoard::BenchBoard(std::int32_t width, std::int32_t height) : Layout(ComputeLayout(width)) {
  Surface.SetWidth(width);
  Surface.SetHeight(height);
}

BenchBoard::~BenchBoard() {
  for (std::int32_t slot = 0; slot < PairCount; ++slot) {
    ReleasePicture(slot);
  }
}

void BenchBoard::LoadPicture(std::int32_t slot, const std::string& path) {
  ReleasePicture(slot);
  Slots.Pictures[slot] = new TJPEGImage();
  Slots.Pictures[slot]->LoadFromFile(path);
}

void BenchBoard::DecodePicture(std::int32_t slot) {
  Surface.Canvas().StretchDraw(Rect(0, 0, 1, 1), Slots.Pictures[slot]);
}

void BenchBoard::ReleasePicture(std::int32_t slot) {
  delete Slots.Pictures[slot];
  Slots.Pictures[slot] = nullptr;
}

BenchWindow::BenchWindow(std::int32_t width, std::int32_t height) {
  Form.SetClientWidth(width);
  Form.SetClientHeight(height);
  Form.Show();
  for (int round = 0; round < 100 && Form.ClientWidth() != width; ++round) {
    Application->ProcessMessages();
  }
  Application->ProcessMessages();
  if (Form.ClientWidth() != width || Form.ClientHeight() != height ||
      Canvas().SurfaceWidth() == 0) {
    throw std::runtime_error("the window did not take its size");
  }
}

namespace {

// The first cell in reading order that holds picture.
void FindCard(const GameState& game, std::int32_t picture, std::int32_t& column,
              std::int32_t& row) {
  for (row = 0; row < BoardSize; ++row) {
    for (column = 0; column < BoardSize; ++column) {
      if (game.Board[column][row] == picture) {
        return;
      }
    }
  }
}

} // namespace

GameState MidGame() {
  GameState game{};
  {
    FixedClock clock(1234567890);
    NewGame(game);
  }
  // Pictures 0..8 are won, alternately by player 0 and player 1.
  for (std::int32_t picture = 0; picture < 9; ++picture) {
    TPlayerStack& stack = game.PlayerStack[picture % 2];
    stack.Cards[stack.Count++] = picture;
  }
  for (auto& column : game.Board) {
    for (std::int32_t& cell : column) {
      cell = cell < 9 ? RemovedCard : cell;
    }
  }
  game.OpenCount = 2;
  FindCard(game, 9, game.OpenColumn[0], game.OpenRow[0]);
  FindCard(game, 10, game.OpenColumn[1], game.OpenRow[1]);
  game.CurrentPlayer = 0;
  return game;
}
