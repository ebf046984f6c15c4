// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/platform/probe_form.h"

#include <gtest/gtest.h>

namespace {

TEST_F(FormsTest, DescriptionSetsPropertiesMenusAndHandlers) {
  Start();
  EXPECT_EQ(form->Name, "Probe");
  EXPECT_EQ(form->Caption(), "Probe  – für 'Tests' 'zwei'");
  EXPECT_EQ(form->Color(), RGBColor(0, 128, 128));
  EXPECT_EQ(form->Font().Size, 14);
  EXPECT_EQ(form->Canvas().Font.Size, 14);
  EXPECT_EQ(form->Canvas().Font.Name, "MS Sans Serif");
  EXPECT_EQ(form->Menu(), form->Menu1);
  EXPECT_EQ(form->WindowState(), wsNormal);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Left(), 10);
  EXPECT_EQ(form->Top(), 20);
  EXPECT_EQ(form->Width(), 400);
  EXPECT_EQ(form->Height(), 300);
  EXPECT_EQ(Application->MainForm(), form);

  ASSERT_NE(form->Game1, nullptr);
  ASSERT_EQ(form->Menu1->Items()->Count(), 1);
  EXPECT_EQ(form->Menu1->Items()->Items(0), form->Game1);
  EXPECT_EQ(MenuBarTitles(*form), std::vector<std::string>{"Spiel"});
  EXPECT_EQ(DropDownTitles(*form->Game1), (std::vector<std::string>{"neu", "Ende"}));
  EXPECT_EQ(form->New1->Owner(), form);

  ClickMenuItem(*form->New1);
  ClickMenuItem(*form->Quit1); // no handler bound: nothing happens
  EXPECT_EQ(form->Calls, std::vector<std::string>{"new"});
}

// The probe built from the description registered as TBADFORM.
class TBadProbe : public TProbeForm {
public:
  explicit TBadProbe(TComponent* owner) : TProbeForm(owner, "TBADFORM") {}
};

TEST_F(FormsTest, DescriptionErrorsEndTheConstruction) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"object P: TProbeForm\n  Hint = 'x'\nend", "Eigenschaft Hint"},
      {"object P: TProbeForm\n  Font.Style = [fsBold]\nend", "Font.Style"},
      {"object P: TProbeForm\n  Font.Height = 11\nend", "Font.Height"},
      {"object P: TProbeForm\n  PixelsPerInch = 120\nend", "PixelsPerInch"},
      {"object P: TProbeForm\n  Color = clPink\nend", "Color"},
      {"object P: TProbeForm\n  Left = 'x'\nend", "Left"},
      {"object P: TProbeForm\n  WindowState = wsHuge\nend", "WindowState"},
      {"object P: TProbeForm\n  OnPaint = Missing\nend", "Missing"},
      {"object P: TProbeForm\n  OnPaint = Pressed\nend", "Pressed"},
      {"object P: TProbeForm\n  Menu = Nothing\nend", "Menu"},
      {"object P: TProbeForm\n  object B: TButton\n  end\nend", "TButton"},
      {"object P: TProbeForm\n  object Other1: TMainMenu\n  end\nend", "Other1"},
      {"object P: TProbeForm\n  object Menu1: TMainMenu\n    object Game1: TMenuItem\n"
       "      ShortCut = 16462\n    end\n  end\nend",
       "ShortCut"},
      {"object P: TProbeForm\n  object Menu1: TMainMenu\n    object Game1: TMainMenu\n"
       "    end\n  end\nend",
       "TMainMenu"},
  };
  for (const auto& c : cases) {
    static std::string text;
    text = c.text;
    RegisterResource("TBADFORM", reinterpret_cast<const unsigned char*>(text.data()), text.size());
    TBadProbe* bad = nullptr;
    try {
      Application->CreateForm(bad);
      ADD_FAILURE() << "accepted: " << c.text;
      delete bad;
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
      EXPECT_EQ(bad, nullptr);
    }
    EXPECT_EQ(Application->MainForm(), nullptr);
  }
  EXPECT_THROW(TProbeForm(Application, "NOSUCHFORM"), Exception);
}

// The probe built from the description registered as TSIZEDFORM.
class TSizedProbe : public TProbeForm {
public:
  explicit TSizedProbe(TComponent* owner) : TProbeForm(owner, "TSIZEDFORM") {}
};

// Font.Height is a character height in pixels at 96 pixels per inch; the font
// gets the points it makes, 3/4 of it, rounded half away from zero.
TEST_F(FormsTest, FontHeightBecomesRoundedPoints) {
  const struct {
    int height, points;
  } cases[] = {{-19, 14}, {-13, 10}, {-14, 11}, {-15, 11}, {-11, 8}, {-1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    static std::string text;
    text = "object P: TProbeForm\n  Font.Height = " + std::to_string(c.height) + "\nend";
    RegisterResource("TSIZEDFORM", reinterpret_cast<const unsigned char*>(text.data()),
                     text.size());
    TSizedProbe* sized = nullptr;
    Application->CreateForm(sized);
    EXPECT_EQ(sized->Font().Size, c.points);
    EXPECT_EQ(sized->Canvas().Font.Size, c.points);
    delete sized;
    ResetApplication(*Application);
  }
}

} // namespace
