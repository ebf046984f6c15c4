// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/platform/probe_form.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, BoxesShowTitleTextIconAndOneOkButton) {
  Application->Initialize();
  const struct {
    const char* name;
    std::function<void()> show;
    bool error;
  } cases[] = {
      {"ShowMessage", [] { ShowMessage("Nur 5 von 18 Bildern gefunden"); }, false},
      {"error box", [] { Application->ShowException(Exception("JPEG-Fehler #53")); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TShownBox box = InspectBox(c.show);
    EXPECT_EQ(box.Caption, Application->Title());
    EXPECT_EQ(box.Text, c.error ? "JPEG-Fehler #53." : "Nur 5 von 18 Bildern gefunden");
    EXPECT_EQ(box.ErrorIcon, c.error);
    EXPECT_EQ(box.NoIcon, !c.error);
    EXPECT_EQ(box.Buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(box.DefaultIsEscape);
    EXPECT_TRUE(box.ApplicationModal);
    EXPECT_TRUE(box.CentredOnScreen);
    EXPECT_TRUE(box.EscapeCloses);
  }
}

} // namespace
