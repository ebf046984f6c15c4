#pragma once

// The real window of the program, created as the start-up creates it, shown on
// Qt's offscreen screen, with every message box caught.

#include "app/Unit1.h"
#include "platform/dialogs.h"
#include "platform/application.h"
#include "platform/testing/forms_testing.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// A press in the middle of a cell's card, with the layout of the last paint.
inline void PressCell(TForm1& form, std::int32_t column, std::int32_t row,
                      TMouseButton button = mbLeft) {
  const std::int32_t half = (form.CellSize + 8) / 2;
  PressMouse(form, button, {}, form.CardX(column) + half, form.CardY(row) + half);
}

// Routes the boxes to errors: the text of every error box; other boxes are dropped.
inline void RecordErrorBoxes(std::vector<std::string>& errors) {
  SetMessageBoxHook([&errors](TMessageBoxKind kind, const std::string&, const std::string& text) {
    if (kind == TMessageBoxKind::Error) {
      errors.push_back(text);
    }
  });
}

// True when every picture index lies in exactly two cells.
inline bool HoldsAFreshDeal(const GameState& game) {
  std::int32_t cells[PairCount] = {};
  for (const auto& column : game.Board) {
    for (const std::int32_t card : column) {
      if (card < 0 || card >= PairCount) {
        return false;
      }
      ++cells[card];
    }
  }
  for (const std::int32_t count : cells) {
    if (count != 2) {
      return false;
    }
  }
  return true;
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
          boxes.push_back({kind, caption, text, Form1 != nullptr && HoldsAFreshDeal(*Form1)});
        });
    Application->CreateForm(Form1);
    ProcessMessages();
  }

  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
    Application->Reset();
    SetMessageBoxHook(nullptr);
  }

  TForm1& form() { return *Form1; }
  TCanvas& canvas() { return Form1->Canvas(); }

  void PressCell(std::int32_t column, std::int32_t row, TMouseButton button = mbLeft) {
    ::PressCell(form(), column, row, button);
  }

  // The other cell holding the same picture as (column, row).
  std::pair<std::int32_t, std::int32_t> Partner(std::int32_t column, std::int32_t row) {
    for (std::int32_t c = 0; c < BoardSize; ++c) {
      for (std::int32_t r = 0; r < BoardSize; ++r) {
        if ((c != column || r != row) && form().Board[c][r] == form().Board[column][row]) {
          return {c, r};
        }
      }
    }
    ADD_FAILURE() << "no partner for (" << column << ", " << row << ")";
    return {column, row};
  }

  // The first cell in reading order that still holds a card.
  std::pair<std::int32_t, std::int32_t> FirstCardOnBoard() {
    for (std::int32_t i = 0; i < BoardSize * BoardSize; ++i) {
      if (form().Board[i % BoardSize][i / BoardSize] != RemovedCard) {
        return {i % BoardSize, i / BoardSize};
      }
    }
    ADD_FAILURE() << "the board is empty";
    return {0, 0};
  }

  // Two face-down cells that are no pair, in reading order.
  std::pair<std::pair<std::int32_t, std::int32_t>, std::pair<std::int32_t, std::int32_t>> NoPair() {
    const std::pair<std::int32_t, std::int32_t> first{0, 0};
    for (std::int32_t c = 0; c < BoardSize; ++c) {
      for (std::int32_t r = 0; r < BoardSize; ++r) {
        if (form().Board[c][r] != form().Board[0][0]) {
          return {first, {c, r}};
        }
      }
    }
    ADD_FAILURE() << "every card is a pair of (0, 0)";
    return {first, first};
  }

  enum class Shown { Back, Face, Background };
  // What the surface shows at the frame of the cell's card.
  Shown CellShows(std::int32_t column, std::int32_t row) {
    const TColor c = canvas().Pixel(form().CardX(column) + 2, form().CardY(row) + 2);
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
    const std::int32_t x0 = form().CaptionX(player);
    const std::int32_t y0 = form().CaptionY();
    for (std::int32_t y = y0; y < y0 + 22; ++y) {
      for (std::int32_t x = x0; x < x0 + form().CellPitch(); ++x) {
        count += canvas().Pixel(x, y) == colour;
      }
    }
    return count;
  }

  std::vector<ShownBox> boxes;
};
