// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The real window of the program, created as the start-up creates it, shown on
// Qt's offscreen screen, with every message box caught.

#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/testing/application_testing.h"
#include "platform/testing/dialogs_testing.h"
#include "platform/testing/forms_testing.h"
#include "tests/support/game_record.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// A press in the middle of a cell's card, with the layout of the last paint.
inline void PressCell(TForm1& form, std::int32_t column, std::int32_t row,
                      TMouseButton button = mbLeft) {
  const std::int32_t half = (form.Layout.CellSize + 8) / 2;
  PressMouse(form, button, {}, form.Layout.CardX(column) + half, form.Layout.CardY(row) + half);
}

// Routes the boxes to errors: the text of every error box; other boxes are dropped.
inline void RecordErrorBoxes(std::vector<std::string>& errors) {
  SetMessageBoxHook([&errors](TMessageBoxKind kind, const std::string&, const std::string& text) {
    if (kind == TMessageBoxKind::Error) {
      errors.push_back(text);
    }
  });
}

struct ShownBox {
  TMessageBoxKind Kind;
  std::string Caption;
  std::string Text;
  // Whether the window already held a dealt game when the box came up.
  bool BoardDealt;
};

class AppTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Application->Initialize(); }

  void SetUp() override {
    SetMessageBoxHook(
        [this](TMessageBoxKind kind, const std::string& caption, const std::string& text) {
          boxes.push_back({kind, caption, text, Form1 != nullptr && HoldsAFreshBoard(Form1->Game)});
        });
    Application->CreateForm(Form1);
    ProcessMessages();
  }

  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
    ResetApplication(*Application);
    SetMessageBoxHook(nullptr);
  }

  TForm1& form() { return *Form1; }
  TCanvas& canvas() { return Form1->Canvas(); }

  void PressCell(std::int32_t column, std::int32_t row, TMouseButton button = mbLeft) {
    ::PressCell(form(), column, row, button);
  }

  // Two face-down cells that are no pair: (0, 0) and the first other picture in reading order.
  std::pair<TCell, TCell> NoPair() { return {{0, 0}, FirstOtherPicture(form().Game, 0, 0)}; }

  enum class Shown { Back, Face, Background };
  // What the surface shows at the frame of the cell's card.
  Shown CellShows(std::int32_t column, std::int32_t row) {
    const TColor c = canvas().Pixel(form().Layout.CardX(column) + 2, form().Layout.CardY(row) + 2);
    if (c == clBlack) {
      return Shown::Back;
    }
    if (c == clWhite) {
      return Shown::Face;
    }
    EXPECT_EQ(c, clTeal) << "cell (" << column << ", " << row << ")";
    return Shown::Background;
  }

  // Pixels of colour in the box of a player's caption.
  int CaptionPixels(std::int32_t player, TColor colour) {
    int count = 0;
    const std::int32_t x0 = form().Layout.CaptionX(player);
    const std::int32_t y0 = form().Layout.CaptionY();
    for (std::int32_t y = y0; y < y0 + 22; ++y) {
      for (std::int32_t x = x0; x < x0 + form().Layout.CellPitch(); ++x) {
        count += canvas().Pixel(x, y) == colour;
      }
    }
    return count;
  }

  std::vector<ShownBox> boxes;
};
