#include "game/press.h"

#include "game/turn.h"

bool PickCell(const GameState& game, const PressLayout& layout, std::int32_t X, std::int32_t Y,
              std::int32_t& column, std::int32_t& row) {
  const std::int32_t pitch = layout.CellSize + 12;
  if (pitch <= 0) {
    return false;
  }
  // Widened so that presses far off a large negative origin cannot overflow.
  const std::int64_t dx = std::int64_t{X} - layout.OriginX;
  const std::int64_t dy = std::int64_t{Y} - layout.OriginY;
  if (dx < 0 || dy < 0) {
    return false;
  }
  const std::int64_t c = dx / pitch;
  const std::int64_t r = dy / pitch;
  if (c >= BoardSize || r >= BoardSize) {
    return false;
  }
  column = static_cast<std::int32_t>(c);
  row = static_cast<std::int32_t>(r);
  return CanUncover(game, column, row);
}

void HandleMouseDown(GameState& game, const PressLayout& layout, std::int32_t X, std::int32_t Y,
                     PressDrawing& drawing) {
  if (game.OpenCount == 2) {
    if (ResolveTurn(game) == TurnOutcome::PairWon) {
      drawing.Invalidate();
    } else {
      drawing.DrawCardBack(game.OpenColumn[0], game.OpenRow[0]);
      drawing.DrawCardBack(game.OpenColumn[1], game.OpenRow[1]);
      drawing.DrawPlayerLabels();
    }
    return;
  }
  std::int32_t column;
  std::int32_t row;
  if (!PickCell(game, layout, X, Y, column, row)) {
    return;
  }
  const std::int32_t pitch = layout.CellSize + 12;
  drawing.DrawCardFace(layout.OriginX + column * pitch + 4, layout.OriginY + row * pitch + 4,
                       game.Board[column][row]);
  UncoverCard(game, column, row);
}
