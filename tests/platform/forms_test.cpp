// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/testing/application_testing.h"
#include "tests/platform/probe_form.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// A client area larger than the desktop: the surface covers what of it can be
// on screen, so it costs no more than the desktop; what is drawn beyond is
// dropped, and everything on it behaves as in any other window.
TEST_F(FormsTest, SurfaceOfAClientLargerThanTheDesktopIsTheDesktopsSize) {
  const TScreenFacts screen = ScreenFacts();
  const struct {
    std::int32_t width, height;
  } sizes[] = {{32000, 32000}, {INT32_MAX, INT32_MAX}, {32000, 200}, {300, 32000}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    Start();
    TCanvas& canvas = form->Canvas();
    canvas.Brush = TBrush{clYellow, bsSolid};
    canvas.FillRect(Rect(0, 0, 20, 20));
    EXPECT_NO_THROW(DeliverClientResize(*form, size.width, size.height));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->Calls, std::vector<std::string>{"resize"});
    const int width = std::min(size.width, screen.DesktopWidth);
    const int height = std::min(size.height, screen.DesktopHeight);
    EXPECT_EQ(canvas.SurfaceWidth(), width);
    EXPECT_EQ(canvas.SurfaceHeight(), height);
    EXPECT_EQ(canvas.Pixel(5, 5), clYellow);

    canvas.Brush = TBrush{clRed, bsSolid};
    canvas.FillRect(Rect(width - 4, height - 4, size.width, size.height));
    EXPECT_EQ(canvas.Pixel(width - 1, height - 1), clRed);
    EXPECT_EQ(canvas.Pixel(width, height - 1), clBlack); // beyond the surface
    PressMouse(*form, mbLeft, {}, 4, 4);
    EXPECT_EQ(form->Presses.size(), 1u);
    delete form;
    form = nullptr;
    ResetApplication(*Application);
  }
}

TEST_F(FormsTest, CloseRunsOnCloseOnceAndTheMainFormEndsTheApplication) {
  const struct {
    const char* how;
    TCloseAction answer;
    bool terminated;
  } cases[] = {{"Close", caHide, true},
               {"frame", caHide, true},
               {"Close", caNone, false},
               {"frame", caNone, false}};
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
    ResetApplication(*Application);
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
