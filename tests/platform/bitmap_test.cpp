// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/rect.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every pixel of bitmap in rect has colour; false with the first that does not.
::testing::AssertionResult AllPixels(TBitmap& bitmap, const TRect& rect, TColor colour) {
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    for (int x = rect.Left; x < rect.Right; ++x) {
      if (bitmap.Canvas().Pixel(x, y) != colour) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << bitmap.Canvas().Pixel(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(BitmapTest, IsEmptyWhenCreated) {
  TBitmap bitmap;
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
  EXPECT_EQ(bitmap.Canvas().SurfaceWidth(), 0);
  EXPECT_EQ(bitmap.Canvas().SurfaceHeight(), 0);
}

TEST(BitmapTest, SizedOneSideAtATimeComesOutWhite) {
  TBitmap bitmap;
  bitmap.SetWidth(80);
  EXPECT_EQ(bitmap.Width(), 80);
  EXPECT_EQ(bitmap.Height(), 0);
  bitmap.SetHeight(80);
  EXPECT_EQ(bitmap.Width(), 80);
  EXPECT_EQ(bitmap.Height(), 80);
  EXPECT_EQ(bitmap.Canvas().SurfaceWidth(), 80);
  EXPECT_EQ(bitmap.Canvas().SurfaceHeight(), 80);
  EXPECT_TRUE(AllPixels(bitmap, Rect(0, 0, 80, 80), clWhite));
}

TEST(BitmapTest, GrowingKeepsPixelsAndAddsWhite) {
  TBitmap bitmap;
  bitmap.SetWidth(4);
  bitmap.SetHeight(3);
  bitmap.Canvas().Brush.Color = clRed;
  bitmap.Canvas().FillRect(Rect(0, 0, 4, 3));
  bitmap.SetWidth(10);
  bitmap.SetHeight(7);
  EXPECT_TRUE(AllPixels(bitmap, Rect(0, 0, 4, 3), clRed));
  EXPECT_TRUE(AllPixels(bitmap, Rect(4, 0, 10, 7), clWhite));
  EXPECT_TRUE(AllPixels(bitmap, Rect(0, 3, 4, 7), clWhite));
}

TEST(BitmapTest, ShrinkingKeepsTheOverlapAndRegrowingIsWhite) {
  TBitmap bitmap;
  bitmap.SetWidth(6);
  bitmap.SetHeight(6);
  bitmap.Canvas().Brush.Color = clBlack;
  bitmap.Canvas().FillRect(Rect(0, 0, 6, 6));
  bitmap.SetWidth(2);
  EXPECT_TRUE(AllPixels(bitmap, Rect(0, 0, 2, 6), clBlack));
  bitmap.SetWidth(6);
  EXPECT_TRUE(AllPixels(bitmap, Rect(0, 0, 2, 6), clBlack));
  EXPECT_TRUE(AllPixels(bitmap, Rect(2, 0, 6, 6), clWhite));
}

TEST(BitmapTest, CanvasStartsWithTheDefaults) {
  TBitmap bitmap;
  const TCanvas& canvas = bitmap.Canvas();
  EXPECT_EQ(canvas.Brush.Color, clWhite);
  EXPECT_EQ(canvas.Brush.Style, bsSolid);
  EXPECT_EQ(canvas.Pen.Color, clBlack);
  EXPECT_EQ(canvas.Font.Name, "MS Sans Serif");
  EXPECT_EQ(canvas.Font.Size, 8);
  EXPECT_EQ(canvas.Font.Color, clWindowText);
}

// A numbered tile: default canvas, serif face at 50 points. The number stands
// in black on its white box; everything else stays white.
TEST(BitmapTest, NumberOnTileIsBlackOnWhite) {
  TBitmap bitmap;
  bitmap.SetWidth(80);
  bitmap.SetHeight(80);
  bitmap.Canvas().Font.Name = "TimesNewRoman";
  bitmap.Canvas().Font.Size = 50;
  bitmap.Canvas().TextOut(20, 0, "7");

  int black = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) {
      const TColor colour = bitmap.Canvas().Pixel(x, y);
      ASSERT_TRUE(colour == clWhite || colour == clBlack) << "(" << x << ", " << y << ")";
      if (colour == clBlack) {
        ++black;
        ASSERT_GE(x, 20);
        ASSERT_LT(x, 20 + bitmap.Canvas().TextWidth("7"));
      }
    }
  }
  EXPECT_GT(black, 100);
}

TEST(BitmapTest, DrawsStretchedOntoAnotherCanvas) {
  TBitmap tile;
  tile.SetWidth(2);
  tile.SetHeight(1);
  tile.Canvas().Brush.Color = clRed;
  tile.Canvas().FillRect(Rect(1, 0, 2, 1));

  TBitmap target;
  target.SetWidth(10);
  target.SetHeight(10);
  target.Canvas().Brush.Color = clBlack;
  target.Canvas().FillRect(Rect(0, 0, 10, 10));
  target.Canvas().StretchDraw(Rect(1, 2, 9, 6), &tile);
  EXPECT_TRUE(AllPixels(target, Rect(1, 2, 5, 6), clWhite));
  EXPECT_TRUE(AllPixels(target, Rect(5, 2, 9, 6), clRed));
  EXPECT_TRUE(AllPixels(target, Rect(0, 0, 10, 2), clBlack));
  EXPECT_TRUE(AllPixels(target, Rect(0, 6, 10, 10), clBlack));
  EXPECT_TRUE(AllPixels(target, Rect(0, 2, 1, 6), clBlack));
  EXPECT_TRUE(AllPixels(target, Rect(9, 2, 10, 6), clBlack));
}

TEST(BitmapTest, DrawingOnAnEmptyBitmapDoesNothing) {
  TBitmap bitmap;
  bitmap.SetWidth(5);
  bitmap.Canvas().FillRect(Rect(0, 0, 5, 5));
  bitmap.Canvas().Rectangle(Rect(0, 0, 5, 5));
  bitmap.Canvas().TextOut(0, 0, "1");
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clBlack);
  EXPECT_EQ(bitmap.Height(), 0);
}

} // namespace
