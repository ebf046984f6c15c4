// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/exceptions.h"
#include "platform/form_stream.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(FormStreamTest, StringsJoinQuotedPartsCodesAndContinuations) {
  const TFormObject root = ParseFormStream("object A: TA\n"
                                           "  S = 'it''s '#8211' f'#252'r'#10 + 'x'\n"
                                           "  N = -11\n"
                                           "  H = $00FF8000\n"
                                           "  E = []\n"
                                           "  M = [fsBold, fsItalic]\n"
                                           "  I = Font.Name\n"
                                           "end\n");
  ASSERT_EQ(root.Properties.size(), 6u);
  EXPECT_EQ(root.Properties[0].Value.Text, "it's – für\nx");
  EXPECT_EQ(root.Properties[1].Value.Number, -11);
  EXPECT_EQ(root.Properties[2].Value.Number, 0x00FF8000);
  EXPECT_EQ(root.Properties[3].Value.Type, TFormValue::Set);
  EXPECT_TRUE(root.Properties[3].Value.Members.empty());
  EXPECT_EQ(root.Properties[4].Value.Members, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(root.Properties[5].Value.Type, TFormValue::Identifier);
  EXPECT_EQ(root.Properties[5].Value.Text, "Font.Name");
}

TEST(FormStreamTest, NestedObjectsKeepTheirOrderAndLines) {
  const TFormObject root = ParseFormStream(
      "object F: TF\n  object A: TX\n    object B: TY\n    end\n  end\n  object C: TX\n  end\nend");
  ASSERT_EQ(root.Children.size(), 2u);
  EXPECT_EQ(root.Children[0].Name, "A");
  EXPECT_EQ(root.Children[0].Children.at(0).ClassName, "TY");
  EXPECT_EQ(root.Children[0].Children.at(0).Line, 3);
  EXPECT_EQ(root.Children[1].Name, "C");
}

TEST(FormStreamTest, MalformedTextIsRejectedWithItsLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"object F: TF\n  Caption = 'open\nend", "Zeile 2"},
      {"object F: TF\n  Left = 1\n", "Zeile 3"},
      {"object F TF\nend", "Zeile 1"},
      {"object F: TF\n  Left 1\nend", "Zeile 2"},
      {"object F: TF\n  Left = 99999999999\nend", "Zeile 2"},
      {"object F: TF\n  S = #1114112\nend", "Zeile 2"},
      {"object F: TF\nend\nobject G: TG\nend", "Zeile 3"},
      {"inherited F: TF\nend", "Zeile 1"},
  };
  for (const auto& c : cases) {
    try {
      ParseFormStream(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.line), std::string::npos) << e.Message();
    }
  }
}

} // namespace
