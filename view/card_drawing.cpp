// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/card_drawing.h"

void DrawCardBack(const TBoardView& view, std::int32_t column, std::int32_t row) {
  if (view.Game.Board[column][row] == RemovedCard) {
    return;
  }
  const TBoardLayout& layout = view.Layout;
  const std::int32_t x = layout.CardX(column);
  const std::int32_t y = layout.CardY(row);
  TCanvas& canvas = view.Canvas;
  canvas.Brush.Color = clBlack;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(layout.CardFrame(x, y));
  canvas.Brush.Color = clRed;
  canvas.Brush.Style = bsDiagCross;
  canvas.FillRect(layout.PictureArea(x, y));
}

void DrawCardFace(const TBoardView& view, std::int32_t x, std::int32_t y,
                  std::int32_t pictureIndex) {
  if (pictureIndex == RemovedCard) {
    return;
  }
  const TBoardLayout& layout = view.Layout;
  TCanvas& canvas = view.Canvas;
  const TRect frame = layout.CardFrame(x, y);
  canvas.Brush.Color = clWhite;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(frame);
  canvas.Pen.Color = clBlack;
  canvas.Rectangle(frame);

  TJPEGImage* picture = view.Slots.Pictures[pictureIndex];
  if (picture == nullptr) {
    // A null tile draws nothing: the face is the frame alone.
    canvas.StretchDraw(layout.PictureArea(x, y), view.Slots.FallbackTiles[pictureIndex]);
    return;
  }
  const std::int32_t width = picture->Width();
  const std::int32_t height = picture->Height();
  // A picture without a size (a file of 0 bytes) has no proportions to fit:
  // its face stays the white frame with its outline.
  if (width <= 0 || height <= 0) {
    return;
  }
  canvas.StretchDraw(FitPicture(layout, x, y, width, height), picture);
}
