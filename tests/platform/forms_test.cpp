#include "platform/dialogs.h"
#include "platform/form_stream.h"
#include "platform/forms.h"
#include "platform/forms_testing.h"
#include "platform/resources.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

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

const std::string kProbeDescription = R"(object Probe: TProbeForm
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
    Application->Reset();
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
  EXPECT_EQ(form->Game1->Parent(), form->Menu1->Items());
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

// Records what the application's reference held while its constructor ran.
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

TEST_F(FormsTest, InvalidateErasesAndPaintsOnceAfterTheHandler) {
  Start();
  TCanvas& canvas = form->Canvas();
  canvas.Brush = TBrush{clRed, bsSolid};
  canvas.FillRect(Rect(0, 0, 50, 50));
  form->Invalidate();
  form->Invalidate();
  form->Invalidate();
  EXPECT_TRUE(form->Calls.empty());
  EXPECT_EQ(canvas.Pixel(10, 10), clRed);
  ProcessMessages();
  EXPECT_EQ(form->Calls, std::vector<std::string>{"paint"});
  EXPECT_EQ(canvas.Pixel(10, 10), form->Color());
  EXPECT_EQ(canvas.Brush.Color, clRed); // the erase leaves the canvas brush alone
}

TEST_F(FormsTest, PressesReachTheHandlerWithClientPositionButtonAndShift) {
  Start();
  PressMouse(*form, mbLeft, {}, 5, 7);
  PressMouse(*form, mbRight, {ssShift, ssCtrl}, 0, 0);
  PressMouse(*form, mbMiddle, {ssAlt}, 120, 90);
  DoubleClick(*form, mbLeft, 30, 40);
  ASSERT_EQ(form->Presses.size(), 5u);
  const struct {
    TMouseButton button;
    TShiftState shift;
    int x, y;
  } expected[] = {{mbLeft, {ssLeft}, 5, 7},
                  {mbRight, {ssShift, ssCtrl, ssRight}, 0, 0},
                  {mbMiddle, {ssAlt, ssMiddle}, 120, 90},
                  {mbLeft, {ssLeft}, 30, 40},
                  {mbLeft, {ssLeft, ssDouble}, 30, 40}};
  for (std::size_t i = 0; i < form->Presses.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(form->Presses[i].Button, expected[i].button);
    EXPECT_EQ(form->Presses[i].Shift, expected[i].shift);
    EXPECT_EQ(form->Presses[i].X, expected[i].x);
    EXPECT_EQ(form->Presses[i].Y, expected[i].y);
  }
}

TEST_F(FormsTest, ResizeKeepsTheSurfaceAndRaisesOnResize) {
  Start();
  TCanvas& canvas = form->Canvas();
  EXPECT_EQ(canvas.SurfaceWidth(), form->ClientWidth());
  EXPECT_EQ(canvas.SurfaceHeight(), form->ClientHeight());
  canvas.Brush = TBrush{clYellow, bsSolid};
  canvas.FillRect(Rect(0, 0, 20, 20));
  SetOuterSize(*form, 500, 350);
  EXPECT_EQ(form->Width(), 500);
  EXPECT_EQ(form->Height(), 350);
  EXPECT_EQ(canvas.SurfaceWidth(), form->ClientWidth());
  EXPECT_EQ(canvas.SurfaceHeight(), form->ClientHeight());
  EXPECT_EQ(form->Calls, std::vector<std::string>{"resize"});
  EXPECT_EQ(canvas.Pixel(5, 5), clYellow);
  EXPECT_EQ(canvas.Pixel(450, 250), form->Color());
}

// A client area too large to hold as an image: the failure is shown like a
// failing handler's and goes no further into the window system.
TEST_F(FormsTest, SurfaceThatCannotGrowIsReportedAndTheOldOneStays) {
  Start();
  TCanvas& canvas = form->Canvas();
  const int width = canvas.SurfaceWidth();
  const int height = canvas.SurfaceHeight();
  EXPECT_NO_THROW(DeliverClientResize(*form, INT32_MAX, INT32_MAX));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Kind, TMessageBoxKind::Error);
  EXPECT_EQ(canvas.SurfaceWidth(), width);
  EXPECT_EQ(canvas.SurfaceHeight(), height);
  EXPECT_TRUE(form->Calls.empty());

  PressMouse(*form, mbLeft, {}, 4, 4);
  EXPECT_EQ(form->Presses.size(), 1u);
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

TEST_F(FormsTest, CloseRunsOnCloseOnceAndTheMainFormEndsTheApplication) {
  const struct {
    const char* how;
    TCloseAction answer;
    bool terminated;
  } cases[] = {{"Close", caHide, true},
               {"frame", caHide, true},
               {"Close", caNone, false},
               {"frame", caNone, false},
               {"frame", caFree, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " " + std::to_string(c.answer));
    Start();
    form->CloseAnswer = c.answer;
    if (std::string(c.how) == "Close") {
      form->Close();
    } else {
      CloseByFrame(*form);
    }
    EXPECT_EQ(form->Calls, std::vector<std::string>{"close"});
    EXPECT_EQ(form->ClosePreset, caHide);
    EXPECT_EQ(Application->Terminated(), c.terminated);
    EXPECT_TRUE(form->Visible());
    CloseByFrame(*form); // after the end no handler runs any more
    ProcessMessages();
    EXPECT_EQ(form->Calls.size(), c.terminated ? 1u : 2u);
    delete form;
    form = nullptr;
    Application->Reset();
  }
}

TEST_F(FormsTest, AFormThatIsNotTheMainFormHidesOnClose) {
  Start();
  TProbeForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), form);
  EXPECT_TRUE(second->Visible());
  second->Close();
  EXPECT_FALSE(second->Visible());
  EXPECT_FALSE(Application->Terminated());
  delete second;
}

// The boxes themselves, not the tests' hook: caption, icon, the one button.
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
