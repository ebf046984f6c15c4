// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Unit1.h"

#include "game/deal.h"
#include "game/press.h"
#include "game/turn.h"
#include "view/board_painting.h"

TForm1* Form1 = nullptr;

const TPublishedTable<TForm1>& TForm1::Published() {
  static const TPublishedTable<TForm1> table = {{{"MainMenu1", &TForm1::MainMenu1},
                                                 {"Datei1", &TForm1::Datei1},
                                                 {"Ende1", &TForm1::Ende1},
                                                 {"neu1", &TForm1::neu1}},
                                                {{"OnPaint", &TForm1::OnPaint},
                                                 {"Ende1Click", &TForm1::Ende1Click},
                                                 {"OnClose", &TForm1::OnClose},
                                                 {"OnResize", &TForm1::OnResize},
                                                 {"neu1Click", &TForm1::neu1Click},
                                                 {"OnMouseDown", &TForm1::OnMouseDown}}};
  return table;
}

TForm1::TForm1(TComponent* Owner, const PlayOptions& options) : TForm(Owner), options_(options) {
  ReadFormResource(*this, "TFORM1", Published());
  MakeProgramFolderCurrent(options_.Folder);
  NewGame(Game);
  try {
    LoadPictureSet(Slots);
  } catch (...) {
    ReleasePictureSet(Slots);
    throw;
  }
}

TForm1::~TForm1() {
  ReleasePictureSet(Slots);
}

TBoardView TForm1::View() {
  return TBoardView{Canvas(), Layout, Game, Slots};
}

void TForm1::OnPaint(TObject*) {
  // --fit: the whole board, captions and tallest stack included, shows in a
  // window too low for its width; else the width as it is, the start's own.
  Layout = options_.Fit ? ComputeFittedLayout(Width(), ClientHeight()) : ComputeLayout(Width());
  PaintBoard(View());
}

void TForm1::Ende1Click(TObject*) {
  Close();
}

void TForm1::OnClose(TObject*, TCloseAction&) {
  ReleasePictureSet(Slots);
}

void TForm1::OnResize(TObject*) {
  Invalidate();
}

void TForm1::neu1Click(TObject*) {
  NewGame(Game);
  Invalidate();
}

void TForm1::OnMouseDown(TObject*, TMouseButton, TShiftState, std::int32_t X, std::int32_t Y) {
  const TPressDecision press = DecidePress(Game, PickCell(Layout, X, Y));
  switch (press.Effect) {
  case PressEffect::Nothing:
    break;
  case PressEffect::FaceUp:
    try {
      DrawCardFace(Layout.CardX(press.Column), Layout.CardY(press.Row),
                   Game.Board[press.Column][press.Row]);
    } catch (...) {
      // The picture failed at its first drawing after the frame was drawn; the
      // card stays face down in the record, and the repaint that follows the
      // error box shows it so.
      Invalidate();
      throw;
    }
    UncoverCard(Game, press.Column, press.Row);
    break;
  case PressEffect::Resolved:
    if (press.Outcome == TurnOutcome::PairWon) {
      // The pair stays face up until the repaint shows it in the stack.
      Invalidate();
    } else {
      DrawCardBack(Game.OpenColumn[0], Game.OpenRow[0]);
      DrawCardBack(Game.OpenColumn[1], Game.OpenRow[1]);
      DrawPlayerLabels();
    }
    break;
  }
}

void TForm1::DrawCardFace(std::int32_t x, std::int32_t y, std::int32_t pictureIndex) {
  ::DrawCardFace(View(), x, y, pictureIndex);
}

void TForm1::DrawCardBack(std::int32_t column, std::int32_t row) {
  ::DrawCardBack(View(), column, row);
}

void TForm1::DrawPlayerLabels() {
  ::DrawPlayerLabels(View());
}
