// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/testing/dialogs_testing.h"
#include "tests/platform/probe_form.h"

#include <gtest/gtest.h>

namespace {

class TWatchedForm : public TForm {
public:
  explicit TWatchedForm(TComponent* owner);
};
TWatchedForm* watched = nullptr;
void* watchedDuringConstruction = nullptr;
bool failConstruction = false;
TWatchedForm::TWatchedForm(TComponent* owner) : TForm(owner) {
  watchedDuringConstruction = watched;
  if (failConstruction) {
    throw Exception("Fehlschlag");
  }
}

TEST_F(FormsTest, CreateFormSetsTheReferenceFirstAndClearsItOnFailure) {
  failConstruction = true;
  EXPECT_THROW(Application->CreateForm(watched), Exception);
  EXPECT_NE(watchedDuringConstruction, nullptr);
  EXPECT_EQ(watched, nullptr);
  EXPECT_EQ(Application->MainForm(), nullptr);

  failConstruction = false;
  Application->CreateForm(watched);
  EXPECT_EQ(watchedDuringConstruction, watched);
  EXPECT_EQ(Application->MainForm(), watched);
  EXPECT_FALSE(watched->Visible()); // nothing noted Visible
  delete watched;
}

TEST_F(FormsTest, ExceptionsInHandlersShowOneErrorBoxAndEventsGoOn) {
  Start();
  int thrown = 0;
  form->OnPress = [&] {
    switch (thrown++) {
    case 0:
      throw Exception("Datei x kann nicht geöffnet werden");
    case 1:
      throw 42;
    default:
      break;
    }
  };
  PressMouse(*form, mbLeft, {}, 1, 1);
  PressMouse(*form, mbLeft, {}, 2, 2);
  PressMouse(*form, mbLeft, {}, 3, 3);
  EXPECT_EQ(form->Presses.size(), 3u);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Kind, TMessageBoxKind::Error);
  EXPECT_EQ(boxes[0].Text, "Datei x kann nicht geöffnet werden.");
  EXPECT_EQ(boxes[0].Caption, Application->Title());
  EXPECT_EQ(boxes[1].Text, "");
}

TEST_F(FormsTest, RunServesMessagesPastAFailingHandlerUntilTheMainFormCloses) {
  Start();
  form->OnPainting = [this] {
    if (form->Calls.size() == 1) {
      form->Invalidate();
      throw Exception("kaputt");
    }
    form->Close();
  };
  form->Invalidate();
  Application->Run();
  EXPECT_EQ(form->Calls, (std::vector<std::string>{"paint", "paint", "close"}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "kaputt.");
  EXPECT_TRUE(Application->Terminated());
  Application->Run(); // terminated: returns at once
}

TEST(ErrorBoxTextTest, AppendsAPeriodAfterCharactersAbovePeriod) {
  const struct {
    const char* message;
    const char* text;
  } cases[] = {
      {"", ""},
      {"JPEG-Fehler #52", "JPEG-Fehler #52."},
      {"Fertig.", "Fertig."},
      {"Wirklich?", "Wirklich?."},
      {"Ende!", "Ende!"},
      {"a-", "a-"},
      {"a/", "a/."},
      {"Datei x kann nicht geöffnet werden", "Datei x kann nicht geöffnet werden."},
      {"geöffnet: ö", "geöffnet: ö."},
      {"Zeile ", "Zeile "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
  }
}

TEST(TitleTest, FileNameCutAtTheFirstPeriodWithLaterLettersLowered) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/usr/games/zwikko", "zwikko"},
      {"/opt/ZWIKKO.BIN.X", "Zwikko"},
      {"/build/tests/app/memory_test", "memory_test"},
      {"/x/Zwikko.exe", "Zwikko"},
      {"/x/MEMORY", "Memory"},
      {"relative/ÄPFEL.SPIEL", "Äpfel"},
      {"/x/.hidden", ""},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TitleFromPath(c.path), c.title) << c.path;
  }
}

} // namespace
