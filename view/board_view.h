#pragma once

// The card drawing and the board painting together, as the benchmarks and the
// fuzz target include them; the program includes the two headers themselves.

#include "view/board_painting.h"
#include "view/card_drawing.h"
#include "view/layout.h"

#include <cstdint>

// Paints the board laid out for a window of outerWidth, as a repaint of such a
// window does; the view's own layout is not read.
inline void PaintBoard(const TBoardView& view, std::int32_t outerWidth) {
  const TBoardLayout layout = ComputeLayout(outerWidth);
  PaintBoard(TBoardView{view.Canvas, layout, view.Game, view.Slots});
}
