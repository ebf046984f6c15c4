#pragma once

#include "game/game_state.h"

#include <cstdint>

// The layout values of the most recent paint, as the press handling reads them.
struct PressLayout {
  std::int32_t CellSize;
  std::int32_t OriginX;
  std::int32_t OriginY;
};

// What a press asks to be drawn. The window implements it with its card and
// caption drawing; tests record the calls.
class PressDrawing {
public:
  virtual void DrawCardFace(std::int32_t x, std::int32_t y, std::int32_t pictureIndex) = 0;
  virtual void DrawCardBack(std::int32_t column, std::int32_t row) = 0;
  virtual void DrawPlayerLabels() = 0;
  // Full repaint, after the running handler has returned.
  virtual void Invalidate() = 0;

protected:
  ~PressDrawing() = default;
};

// Called only while OpenCount is 0 or 1. True when (X, Y) lies in the band of a
// cell that CanUncover accepts; column and row then name it. A CellPitch of 0 or
// less picks nothing.
bool PickCell(const GameState& game, const PressLayout& layout, std::int32_t X, std::int32_t Y,
              std::int32_t& column, std::int32_t& row);

// One mouse press at client position (X, Y), any button. With two cards up it
// resolves the turn wherever it lands; otherwise it may uncover the picked card.
// The card is drawn face up before it is recorded, so a drawing that throws
// leaves the record unchanged.
void HandleMouseDown(GameState& game, const PressLayout& layout, std::int32_t X, std::int32_t Y,
                     PressDrawing& drawing);
