// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/jpeg.h"
#include "tests/support/scratch_folder.h"
#include "tests/view/board_surface.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Teal{0, 128, 128};

class CardBackTest : public ::testing::Test {
protected:
  // Lays the board out for an outer width and draws the card of one cell face down.
  TRect DrawBack(std::int32_t outerWidth, std::int32_t column, std::int32_t row) {
    surface.Layout = ComputeLayout(outerWidth);
    DrawCardBack(surface.View, column, row);
    const std::int32_t x = surface.Layout.CardX(column);
    const std::int32_t y = surface.Layout.CardY(row);
    return surface.Layout.CardFrame(x, y);
  }

  BoardSurface surface{1100, 800};
};

// The hatch of a face-down card is Qt's diagonal cross anchored at the window's
// origin: red where (x + y) % 8 == 7 or (x - y) % 8 == 0, black between.
::testing::AssertionResult HatchedFromTheOrigin(BoardSurface& surface, const TRect& rect) {
  for (std::int32_t y = rect.Top; y < rect.Bottom; ++y) {
    for (std::int32_t x = rect.Left; x < rect.Right; ++x) {
      const bool line = (x + y) % 8 == 7 || (x - y) % 8 == 0;
      if (ToRgb(surface.At(x, y)) != (line ? Red : Black)) {
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " is not " << (line ? "red" : "black");
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(CardBackTest, IsABlackSquareWithAFourPixelBorder) {
  const TRect frame = DrawBack(1032, 0, 0);
  ASSERT_EQ(frame.Left, 50);
  ASSERT_EQ(frame.Right, 150);
  for (std::int32_t y = frame.Top; y < frame.Bottom; ++y) {
    for (std::int32_t x = frame.Left; x < frame.Right; ++x) {
      const bool border =
          x < frame.Left + 4 || x >= frame.Right - 4 || y < frame.Top + 4 || y >= frame.Bottom - 4;
      if (border) {
        ASSERT_EQ(ToRgb(surface.At(x, y)), Black) << x << "," << y;
      }
    }
  }
  // Only the card is drawn: the gap around it keeps the window background.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{49, 49}, {150, 100}, {100, 150}}) {
    EXPECT_EQ(ToRgb(surface.At(x, y)), Teal) << x << "," << y;
  }
  EXPECT_EQ(surface.Canvas().Brush.Color, clRed);
  EXPECT_EQ(surface.Canvas().Brush.Style, bsDiagCross);
}

TEST_F(CardBackTest, HatchIsRedOnBlackAnchoredAtTheSurfaceOrigin) {
  // A pitch of 103 is not a multiple of the hatch spacing, so the cards see the
  // pattern at different offsets from their own corners.
  for (const auto& [column, row] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 3}}) {
    DrawBack(1024, column, row);
    const std::int32_t x = surface.Layout.CardX(column);
    const std::int32_t y = surface.Layout.CardY(row);
    EXPECT_TRUE(HatchedFromTheOrigin(surface, surface.Layout.PictureArea(x, y)))
        << "cell " << column << "," << row;
  }
}

TEST_F(CardBackTest, RemovedCellDrawsNothingAndKeepsTheBrush) {
  surface.Game.Board[3][2] = RemovedCard;
  surface.Canvas().Brush = TBrush{clYellow, bsSolid};
  surface.Canvas().Pen.Color = clGray;
  const TRect frame = DrawBack(1032, 3, 2);
  for (std::int32_t y = frame.Top; y < frame.Bottom; ++y) {
    for (std::int32_t x = frame.Left; x < frame.Right; ++x) {
      ASSERT_EQ(ToRgb(surface.At(x, y)), Teal) << x << "," << y;
    }
  }
  EXPECT_EQ(surface.Canvas().Brush.Color, clYellow);
  EXPECT_EQ(surface.Canvas().Brush.Style, bsSolid);
  EXPECT_EQ(surface.Canvas().Pen.Color, clGray);
}

TEST_F(CardBackTest, AtCellSizeZeroIsAnEightPixelBlackSquare) {
  const TRect frame = DrawBack(200, 1, 1);
  ASSERT_EQ(surface.Layout.CellSize, 0);
  ASSERT_EQ(frame.Right - frame.Left, 8);
  for (std::int32_t y = frame.Top - 1; y <= frame.Bottom; ++y) {
    for (std::int32_t x = frame.Left - 1; x <= frame.Right; ++x) {
      const bool inside = x >= frame.Left && x < frame.Right && y >= frame.Top && y < frame.Bottom;
      EXPECT_EQ(ToRgb(surface.At(x, y)), inside ? Black : Teal) << x << "," << y;
    }
  }
}

constexpr Rgb PictureColour{40, 90, 200};
constexpr std::int32_t Index = 4;

class CardFaceTest : public ::testing::Test {
protected:
  // Writes a width x height JPEG in one colour and loads it into Pictures[Index].
  TJPEGImage* LoadPicture(int width, int height, const std::string& name = "p.jpg") {
    const std::string path = folder.File(name);
    EXPECT_TRUE(WriteJpegFile(
        path, RgbImage(width, height, PictureColour.R, PictureColour.G, PictureColour.B)));
    return LoadFile(path);
  }
  TJPEGImage* LoadFile(const std::string& path) {
    picture = std::make_unique<TJPEGImage>();
    picture->LoadFromFile(path);
    surface.Slots.Pictures[Index] = picture.get();
    return picture.get();
  }

  // Every pixel of the card at (x, y) and of a ring around it: outside the frame
  // the background, the outline black, inside it white except for fit, which
  // holds colour.
  ::testing::AssertionResult ShowsFace(std::int32_t x, std::int32_t y, const TRect& fit,
                                       Rgb colour) {
    const TRect frame = surface.Layout.CardFrame(x, y);
    for (std::int32_t py = frame.Top - 1; py <= frame.Bottom; ++py) {
      for (std::int32_t px = frame.Left - 1; px <= frame.Right; ++px) {
        const bool outside =
            px < frame.Left || px >= frame.Right || py < frame.Top || py >= frame.Bottom;
        const bool outline =
            px == frame.Left || px == frame.Right - 1 || py == frame.Top || py == frame.Bottom - 1;
        const bool inFit = px >= fit.Left && px < fit.Right && py >= fit.Top && py < fit.Bottom;
        const Rgb expected = outside ? Teal : outline ? Black : inFit ? colour : White;
        const TColor got = surface.At(px, py);
        if (!Near(got, expected, 10)) {
          const Rgb g = ToRgb(got);
          return ::testing::AssertionFailure()
                 << "pixel " << px << "," << py << " is " << g.R << "," << g.G << "," << g.B;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult ShowsFrameOnly(std::int32_t x, std::int32_t y) {
    return ShowsFace(x, y, Rect(0, 0, 0, 0), White);
  }

  void ExpectFaceSettings() {
    EXPECT_EQ(surface.Canvas().Brush.Color, clWhite);
    EXPECT_EQ(surface.Canvas().Brush.Style, bsSolid);
    EXPECT_EQ(surface.Canvas().Pen.Color, clBlack);
  }

  ScratchFolder folder;
  std::unique_ptr<TJPEGImage> picture;
  BoardSurface surface{300, 300};
};

TEST_F(CardFaceTest, FitsPictureKeepingItsProportionsWithWhiteMargins) {
  struct Case {
    int width, height;
    TRect fit;
  };
  for (const Case& c : std::vector<Case>{
           {640, 480, Rect(54, 65, 146, 134)},
           {480, 640, Rect(65, 54, 134, 146)},
           {600, 400, Rect(54, 69, 146, 130)},
           {64, 64, Rect(54, 54, 146, 146)},
       }) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    surface.Erase();
    surface.Canvas().Brush = TBrush{clRed, bsDiagCross};
    surface.Canvas().Pen.Color = clGray;
    surface.Layout.CellSize = 92;
    LoadPicture(c.width, c.height);
    DrawCardFace(surface.View, 50, 50, Index);
    EXPECT_TRUE(ShowsFace(50, 50, c.fit, PictureColour));
    ExpectFaceSettings();
  }
}

TEST_F(CardFaceTest, StretchesFallbackTileOverTheWholePictureArea) {
  constexpr Rgb Left{0, 160, 0};
  constexpr Rgb Right{200, 0, 200};
  TBitmap* tile = surface.SetTile(Index, SolidTile(RGBColor(Left.R, Left.G, Left.B), 10, 6));
  tile->Canvas().Brush.Color = RGBColor(Right.R, Right.G, Right.B);
  tile->Canvas().FillRect(Rect(5, 0, 10, 6));
  surface.Layout.CellSize = 92;

  DrawCardFace(surface.View, 50, 50, Index);

  const TRect area = surface.Layout.PictureArea(50, 50);
  for (std::int32_t y = area.Top; y < area.Bottom; ++y) {
    ASSERT_EQ(ToRgb(surface.At(area.Left, y)), Left) << y;
    ASSERT_EQ(ToRgb(surface.At(area.Right - 1, y)), Right) << y;
    for (std::int32_t x = area.Left; x < area.Right; ++x) {
      const Rgb got = ToRgb(surface.At(x, y));
      ASSERT_TRUE(got == Left || got == Right) << x << "," << y;
    }
  }
  for (std::int32_t i = 51; i < 149; ++i) {
    for (std::int32_t margin : {51, 52, 53, 146, 147, 148}) {
      ASSERT_EQ(ToRgb(surface.At(i, margin)), White) << i << "," << margin;
      ASSERT_EQ(ToRgb(surface.At(margin, i)), White) << margin << "," << i;
    }
  }
  ExpectFaceSettings();
}

TEST_F(CardFaceTest, FrameAloneWhenThereIsNothingToDrawInside) {
  // No picture and no tile.
  surface.Layout.CellSize = 92;
  DrawCardFace(surface.View, 50, 50, Index);
  EXPECT_TRUE(ShowsFrameOnly(50, 50));
  ExpectFaceSettings();

  // A picture from a file of 0 bytes has no size to fit.
  surface.Erase();
  folder.WriteText("empty.jpg", "");
  ASSERT_EQ(LoadFile(folder.File("empty.jpg"))->Width(), 0);
  DrawCardFace(surface.View, 50, 50, Index);
  EXPECT_TRUE(ShowsFrameOnly(50, 50));

  // CellSize 0: an 8 x 8 white square with a black outline, even with a picture.
  surface.Erase();
  LoadPicture(640, 480);
  surface.Layout.CellSize = 0;
  DrawCardFace(surface.View, 20, 30, Index);
  EXPECT_TRUE(ShowsFrameOnly(20, 30));
  EXPECT_EQ(ToRgb(surface.At(27, 37)), Black);
  EXPECT_EQ(ToRgb(surface.At(28, 38)), Teal);
}

TEST_F(CardFaceTest, RemovedCardDrawsNothingAndKeepsTheSettings) {
  surface.Layout.CellSize = 92;
  surface.Canvas().Brush = TBrush{clRed, bsDiagCross};
  surface.Canvas().Pen.Color = clGray;
  DrawCardFace(surface.View, 50, 50, RemovedCard);
  for (std::int32_t y = 40; y < 160; ++y) {
    for (std::int32_t x = 40; x < 160; ++x) {
      ASSERT_EQ(ToRgb(surface.At(x, y)), Teal) << x << "," << y;
    }
  }
  EXPECT_EQ(surface.Canvas().Brush.Color, clRed);
  EXPECT_EQ(surface.Canvas().Brush.Style, bsDiagCross);
  EXPECT_EQ(surface.Canvas().Pen.Color, clGray);
}

TEST_F(CardFaceTest, ReplacesACardAlreadyLyingThere) {
  surface.Layout = ComputeLayout(1032);
  DrawCardBack(surface.View, 0, 0);
  LoadPicture(640, 480);
  DrawCardFace(surface.View, 50, 50, Index);
  EXPECT_TRUE(ShowsFace(50, 50, Rect(54, 65, 146, 134), PictureColour));
}

// Moves every code of the first Huffman table to length 1, more than a length of
// one bit can hold: the header still reads, decoding the scan fails.
std::vector<std::uint8_t> WithBrokenHuffmanTable(std::vector<std::uint8_t> bytes) {
  for (std::size_t i = 0; i + 21 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC4) {
      int total = 0;
      for (std::size_t k = i + 5; k < i + 21; ++k) {
        total += bytes[k];
        bytes[k] = 0;
      }
      bytes[i + 5] = static_cast<std::uint8_t>(total);
      break;
    }
  }
  return bytes;
}

TEST_F(CardFaceTest, PictureThatFailsToDecodeThrowsAfterTheFrameIsDrawn) {
  const std::string path = folder.File("broken.jpg");
  ASSERT_TRUE(WriteBytes(path, WithBrokenHuffmanTable(EncodeJpeg(RgbImage(64, 48, 9, 9, 9)))));
  LoadFile(path);
  ASSERT_EQ(picture->Width(), 64);
  surface.Layout.CellSize = 92;

  EXPECT_THROW(DrawCardFace(surface.View, 50, 50, Index), EJPEG);

  for (std::int32_t i = 50; i < 150; ++i) {
    EXPECT_EQ(ToRgb(surface.At(i, 50)), Black) << i;
    EXPECT_EQ(ToRgb(surface.At(50, i)), Black) << i;
    EXPECT_EQ(ToRgb(surface.At(i, 149)), Black) << i;
    EXPECT_EQ(ToRgb(surface.At(149, i)), Black) << i;
  }
  EXPECT_EQ(ToRgb(surface.At(52, 100)), White);
  EXPECT_EQ(ToRgb(surface.At(100, 52)), White);
}

} // namespace
