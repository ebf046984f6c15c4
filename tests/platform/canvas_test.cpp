// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/graphic.h"
#include "platform/rect.h"
#include "platform/testing/fonts_testing.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>

namespace {

constexpr TColor kBackground = clTeal;

// A canvas over a bitmap of the given size, filled with kBackground.
class CanvasTest : public ::testing::Test {
protected:
  void Resize(int width, int height) {
    surface.SetWidth(width);
    surface.SetHeight(height);
    canvas().Brush = TBrush{kBackground, bsSolid};
    canvas().FillRect(Rect(0, 0, width, height));
  }
  void SetUp() override { Resize(32, 32); }

  TCanvas& canvas() { return surface.Canvas(); }

  // Checks every surface pixel against expected(x, y).
  void ExpectPixels(const std::function<TColor(int, int)>& expected) {
    for (int y = 0; y < canvas().SurfaceHeight(); ++y) {
      for (int x = 0; x < canvas().SurfaceWidth(); ++x) {
        ASSERT_EQ(canvas().Pixel(x, y), expected(x, y)) << "at (" << x << ", " << y << ")";
      }
    }
  }

  TBitmap surface;
};

bool Inside(const TRect& r, int x, int y) {
  return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}

// The cross-hatch anchored at the surface origin.
bool OnHatchLine(int x, int y) {
  return x % 8 == y % 8 || x % 8 == 7 - y % 8;
}

struct RectCase {
  const char* name;
  TRect rect;
};

const RectCase kRects[] = {
    {"inside", Rect(3, 4, 10, 12)},
    {"one_pixel", Rect(7, 7, 8, 8)},
    {"empty_width", Rect(5, 5, 5, 9)},
    {"empty_height", Rect(5, 9, 12, 9)},
    {"inverted", Rect(10, 12, 3, 4)},
    {"over_top_left_edge", Rect(-5, -6, 3, 2)},
    {"over_bottom_right_edge", Rect(20, 25, 50, 40)},
    {"wholly_outside", Rect(40, 40, 60, 60)},
};

void PrintTo(const RectCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasRectTest : public CanvasTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(CanvasRectTest, SolidFillCoversExactlyTheRectangle) {
  const TRect r = GetParam().rect;
  canvas().Brush = TBrush{clRed, bsSolid};
  canvas().FillRect(r);
  ExpectPixels([&](int x, int y) { return Inside(r, x, y) ? clRed : kBackground; });
}

TEST_P(CanvasRectTest, HatchPaintsOnlyLinePixelsAnchoredAtTheOrigin) {
  const TRect r = GetParam().rect;
  canvas().Brush = TBrush{clRed, bsDiagCross};
  canvas().FillRect(r);
  ExpectPixels(
      [&](int x, int y) { return Inside(r, x, y) && OnHatchLine(x, y) ? clRed : kBackground; });
}

TEST_P(CanvasRectTest, RectangleDrawsOutlineAndFillsInsideWithBrush) {
  const TRect r = GetParam().rect;
  canvas().Brush = TBrush{clWhite, bsSolid};
  canvas().Pen.Color = clBlack;
  canvas().Rectangle(r);
  const TRect inner = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  ExpectPixels([&](int x, int y) {
    if (!Inside(r, x, y)) {
      return kBackground;
    }
    return Inside(inner, x, y) ? clWhite : clBlack;
  });
}

INSTANTIATE_TEST_SUITE_P(Rects, CanvasRectTest, ::testing::ValuesIn(kRects),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(CanvasTest, HatchPhaseDependsOnPositionNotOnTheRectangle) {
  // Two cards at origins that differ by 3 and 5 pixels: their hatch lines
  // must lie on the same surface diagonals, not start afresh at each corner.
  canvas().Brush = TBrush{clBlack, bsSolid};
  canvas().FillRect(Rect(0, 0, 32, 32));
  canvas().Brush = TBrush{clRed, bsDiagCross};
  canvas().FillRect(Rect(0, 0, 12, 12));
  canvas().FillRect(Rect(13, 15, 30, 29));
  ExpectPixels([](int x, int y) {
    const bool hatched = Inside(Rect(0, 0, 12, 12), x, y) || Inside(Rect(13, 15, 30, 29), x, y);
    return hatched && OnHatchLine(x, y) ? clRed : clBlack;
  });
}

TEST_F(CanvasTest, RectangleWithHatchBrushLeavesThePixelsBetweenLines) {
  const TRect r = Rect(5, 6, 25, 20);
  canvas().Brush = TBrush{clRed, bsDiagCross};
  canvas().Pen.Color = clWhite;
  canvas().Rectangle(r);
  const TRect inner = Rect(6, 7, 24, 19);
  ExpectPixels([&](int x, int y) {
    if (Inside(inner, x, y)) {
      return OnHatchLine(x, y) ? clRed : kBackground;
    }
    return Inside(r, x, y) ? clWhite : kBackground;
  });
}

TEST_F(CanvasTest, RectangleTwoPixelsWideIsAllOutline) {
  canvas().Brush = TBrush{clWhite, bsSolid};
  canvas().Pen.Color = clBlack;
  canvas().Rectangle(Rect(4, 4, 6, 10));
  ExpectPixels(
      [](int x, int y) { return Inside(Rect(4, 4, 6, 10), x, y) ? clBlack : kBackground; });
}

// A small picture with a distinct colour in each pixel.
struct Picture {
  Picture(int width, int height) {
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        bitmap.Canvas().Brush.Color = Colour(x, y);
        bitmap.Canvas().FillRect(Rect(x, y, x + 1, y + 1));
      }
    }
  }
  static TColor Colour(int x, int y) { return RGBColor(10 + 40 * x, 20 + 40 * y, 200); }
  TBitmap bitmap;
};

struct StretchCase {
  const char* name;
  int sourceWidth;
  int sourceHeight;
  TRect rect;
};

void PrintTo(const StretchCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasStretchTest : public CanvasTest, public ::testing::WithParamInterface<StretchCase> {};

// Nearest neighbour: every destination pixel shows one source pixel, whole
// columns and rows of the rectangle each come from one source column and row,
// in order. A rectangle at least as large as the picture shows all of it,
// its corners showing the picture's corners.
TEST_P(CanvasStretchTest, MapsTheWholePictureByNearestNeighbour) {
  const StretchCase c = GetParam();
  Picture picture(c.sourceWidth, c.sourceHeight);
  canvas().StretchDraw(c.rect, &picture.bitmap);

  const auto sourceColumn = [&](int x) {
    return (GetRValue(canvas().Pixel(x, c.rect.Top)) - 10) / 40;
  };
  const auto sourceRow = [&](int y) {
    return (GetGValue(canvas().Pixel(c.rect.Left, y)) - 20) / 40;
  };
  std::set<int> columns;
  std::set<int> rows;
  for (int y = c.rect.Top; y < c.rect.Bottom; ++y) {
    rows.insert(sourceRow(y));
    if (y > c.rect.Top) {
      ASSERT_GE(sourceRow(y), sourceRow(y - 1));
    }
    for (int x = c.rect.Left; x < c.rect.Right; ++x) {
      columns.insert(sourceColumn(x));
      if (x > c.rect.Left) {
        ASSERT_GE(sourceColumn(x), sourceColumn(x - 1));
      }
      ASSERT_EQ(canvas().Pixel(x, y), Picture::Colour(sourceColumn(x), sourceRow(y)))
          << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_LE(*columns.rbegin(), c.sourceWidth - 1);
  EXPECT_LE(*rows.rbegin(), c.sourceHeight - 1);
  const int width = c.rect.Right - c.rect.Left;
  const int height = c.rect.Bottom - c.rect.Top;
  if (width >= c.sourceWidth) {
    EXPECT_EQ(columns.size(), static_cast<size_t>(c.sourceWidth));
  }
  if (height >= c.sourceHeight) {
    EXPECT_EQ(rows.size(), static_cast<size_t>(c.sourceHeight));
  }
  ExpectPixels(
      [&](int x, int y) { return Inside(c.rect, x, y) ? canvas().Pixel(x, y) : kBackground; });
}

const StretchCase kStretches[] = {
    {"double", 2, 2, Rect(4, 6, 8, 10)},         {"uneven_3x5", 2, 2, Rect(10, 3, 13, 8)},
    {"same_size", 4, 3, Rect(1, 1, 5, 4)},       {"shrink", 7, 5, Rect(20, 20, 22, 22)},
    {"wide_onto_tall", 5, 2, Rect(2, 2, 4, 20)}, {"tall_onto_wide", 2, 5, Rect(0, 24, 31, 27)},
};

INSTANTIATE_TEST_SUITE_P(Pictures, CanvasStretchTest, ::testing::ValuesIn(kStretches),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(CanvasTest, StretchDoublingGivesTwoByTwoBlocks) {
  Picture picture(2, 2);
  canvas().StretchDraw(Rect(4, 6, 8, 10), &picture.bitmap);
  ExpectPixels([](int x, int y) {
    if (!Inside(Rect(4, 6, 8, 10), x, y)) {
      return kBackground;
    }
    return Picture::Colour((x - 4) / 2, (y - 6) / 2);
  });
}

TEST_F(CanvasTest, StretchOverTheSurfaceEdgeScalesTheWholePictureNotTheVisiblePart) {
  // Only the bottom-right quarter of the 4 x 4 rectangle lies on the surface:
  // it must show the picture's bottom-right pixel, not a squeezed picture.
  Picture picture(2, 2);
  canvas().StretchDraw(Rect(-2, -2, 2, 2), &picture.bitmap);
  ExpectPixels([](int x, int y) {
    return Inside(Rect(0, 0, 2, 2), x, y) ? Picture::Colour(1, 1) : kBackground;
  });
}

TEST_F(CanvasTest, StretchDrawsNothingWithoutPictureOrArea) {
  Picture picture(2, 2);
  TBitmap empty;
  canvas().StretchDraw(Rect(0, 0, 10, 10), nullptr);
  canvas().StretchDraw(Rect(0, 0, 10, 10), &empty);
  canvas().StretchDraw(Rect(5, 5, 5, 10), &picture.bitmap);
  canvas().StretchDraw(Rect(10, 10, 5, 5), &picture.bitmap);
  ExpectPixels([](int, int) { return kBackground; });
}

// A graphic that records how it was asked to draw.
class RecordingGraphic : public TGraphic {
public:
  std::int32_t Width() const override { return 1; }
  std::int32_t Height() const override { return 1; }
  TCanvas* canvas = nullptr;
  TRect rect{};

protected:
  void Draw(TCanvas& target, const TRect& r) override {
    canvas = &target;
    rect = r;
  }
};

TEST_F(CanvasTest, StretchDrawHandsTheRectangleToTheGraphic) {
  RecordingGraphic graphic;
  canvas().StretchDraw(Rect(3, 4, 50, 60), &graphic);
  EXPECT_EQ(graphic.canvas, &canvas());
  EXPECT_EQ(graphic.rect.Left, 3);
  EXPECT_EQ(graphic.rect.Top, 4);
  EXPECT_EQ(graphic.rect.Right, 50);
  EXPECT_EQ(graphic.rect.Bottom, 60);
}

struct TextCase {
  const char* name;
  TBrush brush;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasTextTest : public CanvasTest, public ::testing::WithParamInterface<TextCase> {};

// A solid brush fills the text's box before the glyphs; a hatch brush leaves
// the background. Glyph pixels are checked only by colour and box.
TEST_P(CanvasTextTest, TextBoxFollowsTheBrushStyle) {
  Resize(160, 60);
  const TBrush brush = GetParam().brush;
  canvas().Brush = brush;
  canvas().Font.Size = 14;
  canvas().Font.Color = clYellow;
  const std::string text = "Spieler 1";
  const int x = 20;
  const int y = 15;
  canvas().TextOut(x, y, text);

  const TRect box = Rect(x, y, x + canvas().TextWidth(text), y + canvas().TextHeight(text));
  const TColor behind = brush.Style == bsSolid ? brush.Color : kBackground;
  int glyphPixels = 0;
  int boxPixels = 0;
  for (int py = 0; py < canvas().SurfaceHeight(); ++py) {
    for (int px = 0; px < canvas().SurfaceWidth(); ++px) {
      const TColor colour = canvas().Pixel(px, py);
      if (!Inside(box, px, py)) {
        ASSERT_EQ(colour, kBackground) << "outside the box at (" << px << ", " << py << ")";
      } else if (colour == clYellow) {
        ++glyphPixels;
      } else {
        ASSERT_EQ(colour, behind) << "inside the box at (" << px << ", " << py << ")";
        ++boxPixels;
      }
    }
  }
  EXPECT_GT(glyphPixels, 20);
  EXPECT_GT(boxPixels, glyphPixels);
}

const TextCase kTexts[] = {
    {"solid_white", TBrush{clWhite, bsSolid}},
    {"solid_red", TBrush{clRed, bsSolid}},
    {"hatched", TBrush{clRed, bsDiagCross}},
};

INSTANTIATE_TEST_SUITE_P(Brushes, CanvasTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(CanvasTest, TextOutWithEmptyTextDrawsNothing) {
  canvas().Brush = TBrush{clRed, bsSolid};
  canvas().TextOut(3, 3, "");
  ExpectPixels([](int, int) { return kBackground; });
}

TEST_F(CanvasTest, SystemColourTextDrawsBlack) {
  Resize(60, 40);
  canvas().Brush = TBrush{clWhite, bsDiagCross};
  canvas().Font.Color = clWindowText;
  canvas().TextOut(2, 2, "88");
  std::set<TColor> colours;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      colours.insert(canvas().Pixel(x, y));
    }
  }
  EXPECT_EQ(colours, (std::set<TColor>{kBackground, clBlack}));
}

struct FontCase {
  const char* name;
  int points;
  int pixels;
};

void PrintTo(const FontCase& c, std::ostream* os) {
  *os << c.name;
}

class FontSizeTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontSizeTest, PointsBecomePixelsAtNinetySixPerInch) {
  for (const char* face : {"MS Sans Serif", "TimesNewRoman"}) {
    TFont font;
    font.Name = face;
    font.Size = GetParam().points;
    EXPECT_EQ(ResolvedFontPixelSize(font), GetParam().pixels) << face;

    TBitmap bitmap;
    bitmap.Canvas().Font = font;
    EXPECT_GE(bitmap.Canvas().TextHeight("Spieler 1"), GetParam().pixels) << face;
  }
}

const FontCase kFontSizes[] = {
    {"default", 8, 11},
    {"caption", 14, 19},
    {"tile", 50, 67},
};

INSTANTIATE_TEST_SUITE_P(Sizes, FontSizeTest, ::testing::ValuesIn(kFontSizes),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST(FontFaceTest, MissingFacesResolveToInstalledLiberationFaces) {
  const std::pair<const char*, const char*> faces[] = {
      {"MS Sans Serif", "Liberation Sans"},
      {"TimesNewRoman", "Liberation Serif"},
      {"Liberation Mono", "Liberation Mono"},
  };
  for (const auto& [name, installed] : faces) {
    TFont font;
    font.Name = name;
    EXPECT_EQ(ResolvedFontFace(font), installed) << name;
  }
}

// A hatch or a rectangle over what earlier calls drew: the drawing may rely on
// a solid fill lying below only while nothing else has touched those pixels.
struct LayerCase {
  const char* name;
  std::function<void(TCanvas&, TBitmap&)> draw;
  std::function<TColor(int, int)> expected;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
  *os << c.name;
}

const TRect kCard = Rect(4, 4, 20, 20);
const TRect kInside = Rect(8, 8, 16, 16);
constexpr TColor kGreen = RGBColor(0, 255, 0);
constexpr TColor kBlue = RGBColor(0, 0, 255);
// Any colour: a pixel whose colour the case does not fix.
constexpr TColor kAny = static_cast<TColor>(0xFE000000u);

void Hatch(TCanvas& canvas, const TRect& r) {
  canvas.Brush = TBrush{clRed, bsDiagCross};
  canvas.FillRect(r);
}

void Solid(TCanvas& canvas, TColor color, const TRect& r) {
  canvas.Brush = TBrush{color, bsSolid};
  canvas.FillRect(r);
}

TColor HatchOver(int x, int y, TColor below) {
  return Inside(kCard, x, y) && OnHatchLine(x, y) ? clRed : below;
}

// kCard outlined in black with a white inside.
TColor WhiteCardWithOutline(int x, int y) {
  if (!Inside(kCard, x, y)) {
    return kBackground;
  }
  return Inside(Rect(5, 5, 19, 19), x, y) ? clWhite : clBlack;
}

const LayerCase kLayers[] = {
    {"hatch_over_a_fill_keeps_its_colour_between_lines",
     [](TCanvas& c, TBitmap&) {
       Solid(c, kGreen, kCard);
       Hatch(c, kCard);
     },
     [](int x, int y) { return HatchOver(x, y, Inside(kCard, x, y) ? kGreen : kBackground); }},
    {"hatch_larger_than_the_fill_below",
     [](TCanvas& c, TBitmap&) {
       Solid(c, kGreen, kInside);
       Hatch(c, kCard);
     },
     [](int x, int y) { return HatchOver(x, y, Inside(kInside, x, y) ? kGreen : kBackground); }},
    {"hatch_after_a_picture_over_the_fill",
     [](TCanvas& c, TBitmap&) {
       Picture white(1, 1);
       white.bitmap.Canvas().Brush = TBrush{clWhite, bsSolid};
       white.bitmap.Canvas().FillRect(Rect(0, 0, 1, 1));
       Solid(c, kGreen, kCard);
       c.StretchDraw(kInside, &white.bitmap);
       Hatch(c, kCard);
     },
     [](int x, int y) {
       const TColor below = Inside(kInside, x, y) ? clWhite : kGreen;
       return HatchOver(x, y, Inside(kCard, x, y) ? below : kBackground);
     }},
    {"hatch_after_text_over_the_fill",
     [](TCanvas& c, TBitmap&) {
       Solid(c, kGreen, Rect(0, 0, 32, 32));
       c.Brush = TBrush{kBlue, bsSolid};
       c.Font.Color = kBlue;
       c.TextOut(4, 4, "W");
       Hatch(c, Rect(0, 0, 32, 32));
     },
     [](int x, int y) {
       // The text's box in blue stays between the lines; its exact extent
       // depends on the font, so only its first pixel is known.
       if (OnHatchLine(x, y)) {
         return clRed;
       }
       return x == 5 && y == 4 ? kBlue : kAny;
     }},
    {"hatch_after_the_surface_shrank_and_grew",
     [](TCanvas& c, TBitmap& surface) {
       Solid(c, kGreen, Rect(0, 0, 32, 32));
       surface.SetWidth(16);
       surface.SetWidth(32);
       Hatch(c, Rect(0, 0, 32, 32));
     },
     [](int x, int y) { return OnHatchLine(x, y) ? clRed
                               : x < 16          ? kGreen
                                                 : clWhite; }},
    {"rectangle_over_its_own_fill",
     [](TCanvas& c, TBitmap&) {
       Solid(c, clWhite, kCard);
       c.Pen.Color = clBlack;
       c.Rectangle(kCard);
     },
     WhiteCardWithOutline},
    {"rectangle_over_a_fill_of_another_colour",
     [](TCanvas& c, TBitmap&) {
       Solid(c, kGreen, kCard);
       c.Brush = TBrush{clWhite, bsSolid};
       c.Pen.Color = clBlack;
       c.Rectangle(kCard);
     },
     WhiteCardWithOutline},
    {"rectangle_after_a_picture_over_its_fill",
     [](TCanvas& c, TBitmap&) {
       Picture picture(2, 2);
       Solid(c, clWhite, kCard);
       c.StretchDraw(kInside, &picture.bitmap);
       c.Pen.Color = clBlack;
       c.Rectangle(kCard);
     },
     WhiteCardWithOutline},
};

class CanvasLayerTest : public CanvasTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(CanvasLayerTest, DrawsOverWhatLiesBelow) {
  GetParam().draw(canvas(), surface);
  ExpectPixels([&](int x, int y) {
    const TColor expected = GetParam().expected(x, y);
    return expected == kAny ? canvas().Pixel(x, y) : expected;
  });
}

INSTANTIATE_TEST_SUITE_P(Layers, CanvasLayerTest, ::testing::ValuesIn(kLayers),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(CanvasTest, SettingsPersistFromCallToCall) {
  Resize(120, 40);
  Picture picture(2, 2);
  canvas().Brush = TBrush{clRed, bsDiagCross};
  canvas().Pen.Color = clWhite;
  canvas().Font.Name = "TimesNewRoman";
  canvas().Font.Size = 14;
  canvas().Font.Color = clGray;
  canvas().Rectangle(Rect(0, 0, 10, 10));
  canvas().StretchDraw(Rect(10, 0, 20, 10), &picture.bitmap);
  canvas().TextOut(20, 0, "Spieler 2");

  EXPECT_EQ(canvas().Brush.Color, clRed);
  EXPECT_EQ(canvas().Brush.Style, bsDiagCross);
  EXPECT_EQ(canvas().Pen.Color, clWhite);
  EXPECT_EQ(canvas().Font.Name, "TimesNewRoman");
  EXPECT_EQ(canvas().Font.Size, 14);
  EXPECT_EQ(canvas().Font.Color, clGray);

  // The next fill still uses the hatch, not the pen or a solid brush.
  canvas().FillRect(Rect(0, 20, 16, 40));
  ExpectPixels([&](int x, int y) {
    if (!Inside(Rect(0, 20, 16, 40), x, y)) {
      return canvas().Pixel(x, y);
    }
    return OnHatchLine(x, y) ? clRed : kBackground;
  });
}

} // namespace
