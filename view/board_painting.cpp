// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/board_painting.h"

void DrawPlayerLabels(const TBoardView& view) {
  const TBoardLayout& layout = view.Layout;
  TCanvas& canvas = view.Canvas;
  canvas.Font.Size = CaptionFontSize;
  canvas.Font.Color = view.Game.CurrentPlayer == 0 ? clYellow : clGray;
  canvas.TextOut(layout.CaptionX(0), layout.CaptionY(), "Spieler 1");
  canvas.Font.Color = view.Game.CurrentPlayer == 1 ? clYellow : clGray;
  canvas.TextOut(layout.CaptionX(1), layout.CaptionY(), "Spieler 2");
}

void PaintBoard(const TBoardView& view) {
  const TBoardLayout& layout = view.Layout;
  const GameState& game = view.Game;
  for (std::int32_t row = 0; row < BoardSize; ++row) {
    for (std::int32_t column = 0; column < BoardSize; ++column) {
      DrawCardBack(view, column, row);
    }
  }
  for (std::int32_t k = 0; k < game.OpenCount; ++k) {
    const std::int32_t column = game.OpenColumn[k];
    const std::int32_t row = game.OpenRow[k];
    DrawCardFace(view, layout.CardX(column), layout.CardY(row), game.Board[column][row]);
  }
  DrawPlayerLabels(view);
  for (std::int32_t p = 0; p < 2; ++p) {
    for (std::int32_t j = 0; j < game.PlayerStack[p].Count; ++j) {
      DrawCardFace(view, layout.StackCardX(p), layout.StackCardY(j), game.PlayerStack[p].Cards[j]);
    }
  }
}
