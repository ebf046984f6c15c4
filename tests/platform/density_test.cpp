// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing in device pixels. CTest runs this suite on screens of device pixel
// ratio 1, 1.5 and 2 (QT_SCALE_FACTOR) and on one of 120 pixels per inch; each
// expectation is worked out from the ratio: a logical edge x lies on the device
// edge round(x * ratio), and each device pixel shows the logical pixel that
// covers it.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/picture/jpeg.h"
#include "platform/rect.h"
#include "platform/testing/fonts_testing.h"
#include "tests/platform/probe_form.h"
#include "tests/support/scratch_folder.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr TColor kBackground = clTeal;
constexpr TColor kBlue = RGBColor(0, 0, 255);

// The ratio the suite's environment gives the screen.
double ScreenRatio() {
  const char* factor = std::getenv("QT_SCALE_FACTOR");
  return factor != nullptr ? std::atof(factor) : 1;
}

int Edge(int v, double ratio) {
  return static_cast<int>(std::floor(v * ratio + 0.5));
}

// For each device coordinate below end, the logical pixel that covers it.
std::vector<int> CoveringPixels(int end, double ratio) {
  std::vector<int> logical(end);
  int v = 0;
  for (int d = 0; d < end; ++d) {
    while (Edge(v + 1, ratio) <= d) {
      ++v;
    }
    logical[d] = v;
  }
  return logical;
}

bool Inside(const TRect& r, int x, int y) {
  return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}

bool OnHatchLine(int x, int y) {
  return x % 8 == y % 8 || x % 8 == 7 - y % 8;
}

// Checks every device pixel of canvas against the colour expected for the
// logical pixel covering it.
::testing::AssertionResult DevicePixelsShow(TCanvas& canvas,
                                            const std::function<TColor(int, int)>& expected) {
  const double ratio = canvas.DevicePixelRatio();
  const std::vector<int> columns = CoveringPixels(canvas.DeviceWidth(), ratio);
  const std::vector<int> rows = CoveringPixels(canvas.DeviceHeight(), ratio);
  for (int dy = 0; dy < canvas.DeviceHeight(); ++dy) {
    for (int dx = 0; dx < canvas.DeviceWidth(); ++dx) {
      const TColor want = expected(columns[dx], rows[dy]);
      if (canvas.DevicePixel(dx, dy) != want) {
        return ::testing::AssertionFailure()
               << "device pixel (" << dx << ", " << dy << ") of logical (" << columns[dx] << ", "
               << rows[dy] << ") is " << std::hex << canvas.DevicePixel(dx, dy) << ", expected "
               << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The probe form's canvas, the window surface, in kBackground.
class DensityCanvasTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    Start();
    canvas().Brush = TBrush{kBackground, bsSolid};
    canvas().FillRect(Rect(0, 0, canvas().SurfaceWidth(), canvas().SurfaceHeight()));
  }
  TCanvas& canvas() { return form->Canvas(); }
  double ratio() { return canvas().DevicePixelRatio(); }
};

// The window has the screen's ratio, so that it shows pixel for pixel; a
// bitmap, only ever stretched, the ratio rounded up to a whole number.
TEST_F(DensityCanvasTest, WindowsTakeTheScreensRatioBitmapsAWholeNumberAtLeastAsLarge) {
  EXPECT_DOUBLE_EQ(ratio(), ScreenRatio());
  EXPECT_DOUBLE_EQ(ScreenFacts().PixelRatio, ScreenRatio());
  TBitmap bitmap;
  bitmap.SetWidth(48);
  bitmap.SetHeight(40);
  EXPECT_DOUBLE_EQ(bitmap.Canvas().DevicePixelRatio(), std::ceil(ScreenRatio()));
  EXPECT_EQ(bitmap.Canvas().SurfaceWidth(), 48);
  EXPECT_EQ(bitmap.Canvas().SurfaceHeight(), 40);
  EXPECT_EQ(bitmap.Canvas().DeviceWidth(), 48 * int(std::ceil(ScreenRatio())));
  EXPECT_EQ(bitmap.Canvas().DeviceHeight(), 40 * int(std::ceil(ScreenRatio())));
}

// Drawings whose every device pixel is known from the logical pixel covering it.
struct DeviceCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
  std::function<TColor(int, int)> expected;
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
  *os << c.name;
}

// Cards of odd size at an odd pitch, in alternating colours, touching.
constexpr int kPitch = 7;
TRect Card(int column, int row) {
  return Rect(1 + column * kPitch, 3 + row * kPitch, 1 + (column + 1) * kPitch,
              3 + (row + 1) * kPitch);
}
TColor CardColour(int column, int row) {
  return (column + row) % 2 == 0 ? clRed : kBlue;
}
TColor TouchingCardsAt(int x, int y) {
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column) {
      if (Inside(Card(column, row), x, y)) {
        return CardColour(column, row);
      }
    }
  }
  return kBackground;
}

const TRect kFramed = Rect(3, 5, 20, 17);

// kFramed white inside a one-pixel black outline.
TColor OutlinedWhiteCard(int x, int y) {
  if (!Inside(kFramed, x, y)) {
    return kBackground;
  }
  return Inside(Rect(4, 6, 19, 16), x, y) ? clWhite : clBlack;
}

const TRect kHatched = Rect(5, 3, 29, 21);

const DeviceCase kDeviceCases[] = {
    {"touching_cards_neither_overlap_nor_leave_gaps",
     [](TCanvas& c) {
       for (int row = 0; row < 5; ++row) {
         for (int column = 0; column < 6; ++column) {
           c.Brush = TBrush{CardColour(column, row), bsSolid};
           c.FillRect(Card(column, row));
         }
       }
     },
     TouchingCardsAt},
    {"outline_one_logical_pixel_wide",
     [](TCanvas& c) {
       c.Brush = TBrush{clWhite, bsSolid};
       c.Pen.Color = clBlack;
       c.Rectangle(kFramed);
     },
     OutlinedWhiteCard},
    {"face_frame_over_its_own_fill",
     [](TCanvas& c) {
       c.Brush = TBrush{clWhite, bsSolid};
       c.FillRect(kFramed);
       c.Pen.Color = clBlack;
       c.Rectangle(kFramed);
     },
     OutlinedWhiteCard},
    {"hatch_over_a_black_fill",
     [](TCanvas& c) {
       c.Brush = TBrush{clBlack, bsSolid};
       c.FillRect(kHatched);
       c.Brush = TBrush{clRed, bsDiagCross};
       c.FillRect(kHatched);
     },
     [](int x, int y) {
       if (!Inside(kHatched, x, y)) {
         return kBackground;
       }
       return OnHatchLine(x, y) ? clRed : clBlack;
     }},
    {"hatch_over_what_lies_there",
     [](TCanvas& c) {
       c.Brush = TBrush{clRed, bsDiagCross};
       c.FillRect(kHatched);
     },
     [](int x, int y) {
       return Inside(kHatched, x, y) && OnHatchLine(x, y) ? clRed : kBackground;
     }},
    {"over_the_surface_edges",
     [](TCanvas& c) {
       c.Brush = TBrush{clRed, bsSolid};
       c.FillRect(Rect(-3, -5, 4, 6));
       c.Brush = TBrush{kBlue, bsDiagCross};
       c.FillRect(Rect(41, 33, 100000, 100000));
     },
     [](int x, int y) {
       if (x < 4 && y < 6) {
         return clRed;
       }
       return x >= 41 && y >= 33 && OnHatchLine(x, y) ? kBlue : kBackground;
     }},
};

class DensityDeviceTest : public DensityCanvasTest,
                          public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DensityDeviceTest, CoversTheDevicePixelsOfItsLogicalPixels) {
  GetParam().draw(canvas());
  EXPECT_TRUE(DevicePixelsShow(canvas(), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Drawings, DensityDeviceTest, ::testing::ValuesIn(kDeviceCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

// A bitmap of 5 x 3 logical pixels, each in a colour of its own.
TColor PictureColour(int x, int y) {
  return RGBColor(10 + 40 * x, 20 + 40 * y, 200);
}

TEST_F(DensityCanvasTest, StretchShowsOnlyPictureColoursOnExactlyTheDeviceRectangle) {
  TBitmap picture;
  picture.SetWidth(5);
  picture.SetHeight(3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      picture.Canvas().Brush.Color = PictureColour(x, y);
      picture.Canvas().FillRect(Rect(x, y, x + 1, y + 1));
    }
  }
  const TRect rect = Rect(3, 2, 16, 13);
  canvas().StretchDraw(rect, &picture);

  std::set<TColor> shown;
  const auto sourceColumn = [&](int dx) {
    return (GetRValue(canvas().DevicePixel(dx, Edge(rect.Top, ratio()))) - 10) / 40;
  };
  for (int dy = 0; dy < canvas().DeviceHeight(); ++dy) {
    for (int dx = 0; dx < canvas().DeviceWidth(); ++dx) {
      const TColor colour = canvas().DevicePixel(dx, dy);
      const bool inside = Edge(rect.Left, ratio()) <= dx && dx < Edge(rect.Right, ratio()) &&
                          Edge(rect.Top, ratio()) <= dy && dy < Edge(rect.Bottom, ratio());
      if (!inside) {
        ASSERT_EQ(colour, kBackground) << "outside at device (" << dx << ", " << dy << ")";
        continue;
      }
      shown.insert(colour);
      const int column = sourceColumn(dx);
      ASSERT_EQ(colour, PictureColour(column, (GetGValue(colour) - 20) / 40))
          << "a blended colour at device (" << dx << ", " << dy << ")";
      if (dx > Edge(rect.Left, ratio())) {
        ASSERT_GE(column, sourceColumn(dx - 1));
      }
    }
  }
  EXPECT_EQ(shown.size(), 15u);
}

// A 64 x 64 grey ramp, along its rows or along its columns, as a JPEG picture.
struct RampCase {
  const char* name;
  bool alongRows;
};

void PrintTo(const RampCase& c, std::ostream* os) {
  *os << c.name;
}

class DensityRampTest : public DensityCanvasTest, public ::testing::WithParamInterface<RampCase> {};

// A picture with more pixels than the card has device pixels shows a picture
// pixel of its own in every device row and column of the card.
TEST_P(DensityRampTest, EveryDeviceRowOfACardSamplesThePictureAfresh) {
  const bool alongRows = GetParam().alongRows;
  RgbImage ramp(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const auto level = static_cast<std::uint8_t>(4 * (alongRows ? y : x));
      ramp.Set(x, y, level, level, level);
    }
  }
  ScratchFolder folder;
  ASSERT_TRUE(WriteJpegFile(folder.File("ramp.jpg"), ramp, {.Quality = 100, .Grayscale = true}));
  TJPEGImage picture;
  picture.LoadFromFile(folder.File("ramp.jpg"));

  const TRect card = Rect(5, 3, 37, 35); // 32 logical pixels: at most 64 device pixels
  canvas().StretchDraw(card, &picture);
  const int first = Edge(alongRows ? card.Top : card.Left, ratio());
  const int end = Edge(alongRows ? card.Bottom : card.Right, ratio());
  const int across = Edge(alongRows ? card.Left + 16 : card.Top + 16, ratio());
  std::vector<int> levels;
  for (int d = first; d < end; ++d) {
    levels.push_back(
        GetRValue(alongRows ? canvas().DevicePixel(across, d) : canvas().DevicePixel(d, across)));
  }
  int repeated = 0;
  for (std::size_t i = 1; i < levels.size(); ++i) {
    EXPECT_GE(levels[i], levels[i - 1]) << "at device " << first + int(i);
    repeated += levels[i] == levels[i - 1];
  }
  EXPECT_EQ(repeated, 0) << "of " << levels.size() << " device pixels across the card";
}

const RampCase kRamps[] = {{"rows", true}, {"columns", false}};

INSTANTIATE_TEST_SUITE_P(Ramps, DensityRampTest, ::testing::ValuesIn(kRamps),
                         [](const auto& entry) { return std::string(entry.param.name); });

// A caption on its box or on the hatch's background, and a tile's number in
// the program's largest font.
struct TextCase {
  const char* name;
  TBrush brush;
  const char* face;
  int points;
  TColor colour;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class DensityTextTest : public DensityCanvasTest, public ::testing::WithParamInterface<TextCase> {};

// Glyph pixels only in the font colour and only inside the text's device box;
// the box in the brush colour or left alone. Rasterised at device resolution:
// at a whole ratio of 2 or more, not every ratio x ratio block of the box is of
// one colour, as it would be for glyphs drawn logically and then magnified.
TEST_P(DensityTextTest, GlyphsKeepTheFontColourAtDeviceResolution) {
  const TextCase& c = GetParam();
  canvas().Brush = c.brush;
  canvas().Font.Name = c.face;
  canvas().Font.Size = c.points;
  canvas().Font.Color = c.colour;
  const int x = 7;
  const int y = 5;
  canvas().TextOut(x, y, c.text);

  const int left = Edge(x, ratio());
  const int top = Edge(y, ratio());
  const int right = Edge(x + canvas().TextWidth(c.text), ratio());
  const int bottom = Edge(y + canvas().TextHeight(c.text), ratio());
  const TColor behind = c.brush.Style == bsSolid ? c.brush.Color : kBackground;
  int glyphPixels = 0;
  for (int dy = 0; dy < canvas().DeviceHeight(); ++dy) {
    for (int dx = 0; dx < canvas().DeviceWidth(); ++dx) {
      const TColor colour = canvas().DevicePixel(dx, dy);
      if (dx < left || dx >= right || dy < top || dy >= bottom) {
        ASSERT_EQ(colour, kBackground) << "outside the box at device (" << dx << ", " << dy << ")";
      } else if (colour == c.colour) {
        ++glyphPixels;
      } else {
        ASSERT_EQ(colour, behind) << "inside the box at device (" << dx << ", " << dy << ")";
      }
    }
  }
  EXPECT_GT(glyphPixels, 20 * ratio() * ratio());

  const int block = static_cast<int>(ratio());
  if (block == ratio() && block >= 2) {
    int mixed = 0;
    for (int by = top; by + block <= bottom; by += block) {
      for (int bx = left; bx + block <= right; bx += block) {
        std::set<TColor> colours;
        for (int j = 0; j < block; ++j) {
          for (int i = 0; i < block; ++i) {
            colours.insert(canvas().DevicePixel(bx + i, by + j));
          }
        }
        mixed += colours.size() > 1;
      }
    }
    EXPECT_GT(mixed, 0) << "the glyphs are magnified logical pixels";
  }
}

const TextCase kTexts[] = {
    {"caption_on_a_white_box", TBrush{clWhite, bsSolid}, "MS Sans Serif", 14, clYellow,
     "Spieler 1"},
    {"caption_without_a_box", TBrush{clRed, bsDiagCross}, "MS Sans Serif", 14, clGray, "Spieler 2"},
    {"tile_number", TBrush{clWhite, bsSolid}, "TimesNewRoman", 50, clBlack, "17"},
};

INSTANTIATE_TEST_SUITE_P(Texts, DensityTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& entry) { return std::string(entry.param.name); });

// Points become logical pixels at the screen's logical resolution, whatever
// its device pixel ratio; the text's box stays in logical pixels.
TEST(DensityFontTest, PointsBecomePixelsAtTheScreensLogicalResolution) {
  const std::map<int, std::map<int, int>> pixelsAt = {
      {96, {{8, 11}, {14, 19}, {50, 67}}},
      {120, {{8, 13}, {14, 23}, {50, 83}}},
  };
  const double dpi = ScreenFacts().LogicalDpi;
  ASSERT_EQ(pixelsAt.count(int(dpi)), 1u) << "a screen of " << dpi << " pixels per inch";
  for (const auto& [points, pixels] : pixelsAt.at(int(dpi))) {
    TFont font;
    font.Size = points;
    EXPECT_EQ(ResolvedFontPixelSize(font), pixels) << points << " points";

    TBitmap bitmap;
    bitmap.Canvas().Font = font;
    EXPECT_GE(bitmap.Canvas().TextHeight("Spieler 1"), pixels) << points << " points";
    EXPECT_LT(bitmap.Canvas().TextHeight("Spieler 1"), pixels * 3 / 2) << points << " points";
  }
}

class DensityFormTest : public FormsTest {};

// The probe form's client area at the screen's ratio: sizes and presses in
// logical pixels, the surface in device pixels, the erase covering all of them.
TEST_F(DensityFormTest, ClientAreaIsLogicalItsSurfaceInDevicePixels) {
  Start();
  TCanvas& canvas = form->Canvas();
  const double ratio = canvas.DevicePixelRatio();
  EXPECT_EQ(canvas.SurfaceWidth(), form->ClientWidth());
  EXPECT_EQ(canvas.SurfaceHeight(), form->ClientHeight());
  EXPECT_EQ(canvas.DeviceWidth(), Edge(form->ClientWidth(), ratio));
  EXPECT_EQ(canvas.DeviceHeight(), Edge(form->ClientHeight(), ratio));

  PressMouse(*form, mbLeft, {}, 123, 77);
  ASSERT_EQ(form->Presses.size(), 1u);
  EXPECT_EQ(form->Presses[0].X, 123);
  EXPECT_EQ(form->Presses[0].Y, 77);

  canvas.Brush = TBrush{clRed, bsSolid};
  canvas.FillRect(Rect(0, 0, canvas.SurfaceWidth(), canvas.SurfaceHeight()));
  form->Invalidate();
  ProcessMessages();
  EXPECT_TRUE(DevicePixelsShow(canvas, [&](int, int) { return form->Color(); }));
}

// A card back over the whole client area: the hatch keeps its period of 8
// logical pixels, 8 x ratio device pixels, and its phase at the client origin.
TEST_F(DensityFormTest, HatchKeepsItsLogicalPeriodAndPhaseFromTheClientOrigin) {
  Start();
  TCanvas& canvas = form->Canvas();
  const TRect all = Rect(0, 0, canvas.SurfaceWidth(), canvas.SurfaceHeight());
  canvas.Brush = TBrush{clBlack, bsSolid};
  canvas.FillRect(all);
  canvas.Brush = TBrush{clRed, bsDiagCross};
  canvas.FillRect(all);
  EXPECT_TRUE(
      DevicePixelsShow(canvas, [](int x, int y) { return OnHatchLine(x, y) ? clRed : clBlack; }));

  const double period = 8 * ScreenRatio();
  if (period == std::floor(period)) {
    const int p = static_cast<int>(period);
    for (int dy = 0; dy + p < canvas.DeviceHeight(); ++dy) {
      for (int dx = 0; dx + p < canvas.DeviceWidth(); ++dx) {
        ASSERT_EQ(canvas.DevicePixel(dx, dy), canvas.DevicePixel(dx + p, dy)) << dx << ", " << dy;
        ASSERT_EQ(canvas.DevicePixel(dx, dy), canvas.DevicePixel(dx, dy + p)) << dx << ", " << dy;
      }
    }
  }
  EXPECT_EQ(canvas.DevicePixel(0, 0), clRed);
  EXPECT_EQ(canvas.DevicePixel(Edge(1, ScreenRatio()), 0), clBlack);
}

} // namespace
