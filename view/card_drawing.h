// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/game_state.h"
#include "pictures/picture_set.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "view/layout.h"

#include <cstdint>

// What the card and board drawing works on: the window's canvas, the layout of
// the last paint, the game record and the picture slots. The drawing reads the
// three and keeps no state of its own; it leaves its brush and pen on the canvas.
struct TBoardView {
  TCanvas& Canvas;
  const TBoardLayout& Layout;
  const GameState& Game;
  const TPictureSlots& Slots;
};

// The face-down card of a cell; nothing for a removed cell. Leaves the brush
// clRed / bsDiagCross when it drew.
void DrawCardBack(const TBoardView& view, std::int32_t column, std::int32_t row);

// A face-up card with its corner at (x, y): white frame with a black outline, the
// picture fitted into the picture area or the fallback tile stretched over it;
// nothing for RemovedCard. Leaves the brush clWhite / bsSolid and the pen clBlack.
// A picture without a size shows the frame alone; one that fails to decode
// throws after the frame is drawn.
void DrawCardFace(const TBoardView& view, std::int32_t x, std::int32_t y,
                  std::int32_t pictureIndex);
