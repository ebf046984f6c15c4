#include "tests/platform/probe_form.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace
