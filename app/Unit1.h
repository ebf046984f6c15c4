// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/options.h"
#include "game/game_state.h"
#include "pictures/picture_set.h"
#include "platform/form_reader.h"
#include "view/card_drawing.h"
#include "view/layout.h"

#include <cstdint>

// The one window: it holds the game record, the layout of the last paint and the
// picture slots; the handlers wire its events to the game and the view.
class TForm1 : public TForm {
public: // published: the form description refers to these by name
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Datei1 = nullptr;
  TMenuItem* Ende1 = nullptr;
  TMenuItem* neu1 = nullptr;
  void OnPaint(TObject* Sender);
  void Ende1Click(TObject* Sender);
  void OnClose(TObject* Sender, TCloseAction& Action);
  void OnResize(TObject* Sender);
  void neu1Click(TObject* Sender);
  void OnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                   std::int32_t Y);

public:
  // Builds the window from TFORM1, makes the options' folder (or the program's)
  // current, deals the first game and loads the pictures; paints with the
  // options' layout. A failure releases what was loaded and passes on.
  explicit TForm1(TComponent* Owner, const PlayOptions& options = {});
  // Releases only what OnClose has not released.
  ~TForm1() override;

  // Card and caption drawing on the window's canvas, with the layout of the last paint.
  void DrawCardFace(std::int32_t x, std::int32_t y, std::int32_t pictureIndex);
  void DrawCardBack(std::int32_t column, std::int32_t row);
  void DrawPlayerLabels();

  static const TPublishedTable<TForm1>& Published();

  // The game record, the layout of the last paint (which presses and drawing
  // between paints use) and the picture slots; the drawing gets the three.
  GameState Game{};
  TBoardLayout Layout{};
  TPictureSlots Slots{};

private:
  TBoardView View();
  PlayOptions options_;
};

extern TForm1* Form1;
