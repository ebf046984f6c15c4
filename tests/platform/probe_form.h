// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A form class of the platform tests' own, its description, and the fixture that
// runs it as the main form with the message boxes recorded.

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/form_reader.h"
#include "platform/resources.h"
#include "platform/testing/application_testing.h"
#include "platform/testing/dialogs_testing.h"
#include "platform/testing/forms_testing.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct Box {
  TMessageBoxKind Kind;
  std::string Caption;
  std::string Text;
};

// A form class of the tests' own with a description registered under a name of its own.
class TProbeForm : public TForm {
public:
  TMainMenu* Menu1 = nullptr;
  TMenuItem* Game1 = nullptr;
  TMenuItem* New1 = nullptr;
  TMenuItem* Quit1 = nullptr;
  std::vector<std::string> Calls;
  TCloseAction CloseAnswer = caHide;
  TCloseAction ClosePreset = caNone;
  std::function<void()> OnPress;
  std::function<void()> OnPainting;

  void Paint(TObject*) {
    Calls.push_back("paint");
    if (OnPainting) {
      OnPainting();
    }
  }
  void Resized(TObject*) { Calls.push_back("resize"); }
  void Closing(TObject*, TCloseAction& action) {
    Calls.push_back("close");
    ClosePreset = action;
    action = CloseAnswer;
  }
  void Pressed(TObject* sender, TMouseButton button, TShiftState shift, std::int32_t x,
               std::int32_t y) {
    EXPECT_EQ(sender, this);
    Presses.push_back({button, shift, x, y});
    if (OnPress) {
      OnPress();
    }
  }
  void NewClick(TObject* sender) {
    EXPECT_EQ(sender, New1);
    Calls.push_back("new");
  }

  struct Press {
    TMouseButton Button;
    TShiftState Shift;
    std::int32_t X;
    std::int32_t Y;
  };
  std::vector<Press> Presses;

  static const TPublishedTable<TProbeForm>& Published() {
    static const TPublishedTable<TProbeForm> table = {{{"Menu1", &TProbeForm::Menu1},
                                                       {"Game1", &TProbeForm::Game1},
                                                       {"New1", &TProbeForm::New1},
                                                       {"Quit1", &TProbeForm::Quit1}},
                                                      {{"Paint", &TProbeForm::Paint},
                                                       {"Resized", &TProbeForm::Resized},
                                                       {"Closing", &TProbeForm::Closing},
                                                       {"Pressed", &TProbeForm::Pressed},
                                                       {"NewClick", &TProbeForm::NewClick}}};
    return table;
  }

  explicit TProbeForm(TComponent* owner, const std::string& resource = "TPROBEFORM")
      : TForm(owner) {
    ReadFormResource(*this, resource, Published());
  }
};

inline const std::string kProbeDescription = R"(object Probe: TProbeForm
  Left = 10
  Top = 20
  Width = 400
  Height = 300
  Caption = 'Probe  '#8211' f'#252'r '#39'Tests'#39 +
    ' ''zwei'''
  Color = $00808000
  Font.Color = clWindowText
  Font.Height = -19
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = Menu1
  Visible = True
  WindowState = wsNormal
  OnClose = Closing
  OnMouseDown = Pressed
  OnPaint = Paint
  OnResize = Resized
  PixelsPerInch = 96
  object Menu1: TMainMenu
    Left = 8
    object Game1: TMenuItem
      Caption = 'Spiel'
      object New1: TMenuItem
        Caption = 'neu'
        OnClick = NewClick
      end
      object Quit1: TMenuItem
        Caption = 'Ende'
      end
    end
  end
end
)";

class FormsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Application->Initialize();
    RegisterResource("TPROBEFORM", reinterpret_cast<const unsigned char*>(kProbeDescription.data()),
                     kProbeDescription.size());
  }
  void SetUp() override {
    SetMessageBoxHook(
        [this](TMessageBoxKind kind, const std::string& caption, const std::string& text) {
          boxes.push_back({kind, caption, text});
        });
  }
  void TearDown() override {
    delete form;
    ResetApplication(*Application);
    SetMessageBoxHook(nullptr);
  }

  // The probe form as the program's main form, shown, its first paint done.
  TProbeForm& Start() {
    Application->CreateForm(form);
    ProcessMessages();
    form->Calls.clear();
    return *form;
  }

  TProbeForm* form = nullptr;
  std::vector<Box> boxes;
};
