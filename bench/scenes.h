// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the drawing benchmarks draw on: a window-sized surface with the layout,
// the game record and the picture slots that the card and board drawing read.

#include "game/game_state.h"
#include "pictures/picture_set.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/forms.h"
#include "view/board_painting.h"
#include "view/card_drawing.h"
#include "view/layout.h"

#include <cstdint>
#include <string>

class BenchBoard {
public:
  // A white surface of width x height; the layout of a window of that outer width.
  BenchBoard(std::int32_t width, std::int32_t height);
  ~BenchBoard();
  BenchBoard(const BenchBoard&) = delete;
  BenchBoard& operator=(const BenchBoard&) = delete;

  TBoardView View() { return TBoardView{Surface.Canvas(), Layout, Game, Slots}; }
  // Replaces the picture of slot by the file at path, loaded but not decoded.
  void LoadPicture(std::int32_t slot, const std::string& path);
  // Draws the picture of slot once, so that it is decoded from then on.
  void DecodePicture(std::int32_t slot);
  // Destroys the picture of slot and empties the slot.
  void ReleasePicture(std::int32_t slot);

  TBitmap Surface;
  TBoardLayout Layout;
  GameState Game{};
  TPictureSlots Slots;
};

// A shown window with a client area of width x height: the surface the program
// repaints, at the device pixel ratio of the screen as the platform gives it.
class BenchWindow {
public:
  BenchWindow(std::int32_t width, std::int32_t height);
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  TCanvas& Canvas() { return Form.Canvas(); }

  TForm Form{nullptr};
};

// A game halfway through: 9 pairs won, 5 by player 0 and 4 by player 1, the
// other 18 cards on the board and 2 of them face up, player 0 to move.
GameState MidGame();
