// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_sample_deck OUTDIR: writes the 18 pictures of the sample deck into OUTDIR.
// Each is drawn here from simple shapes in colours of its own, so that the
// pairs are easy to tell apart.

#include "tools/jpeg_writer.h"
#include "tools/shapes.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

constexpr Colour kWhite{255, 255, 255}, kBlack{20, 20, 20}, kYellow{255, 215, 0}, kRed{220, 30, 40},
    kGreen{40, 150, 50}, kBrown{120, 75, 35}, kSky{120, 190, 240}, kSea{30, 90, 170},
    kOrange{250, 140, 20}, kGrass{90, 180, 70};

RgbImage Landscape() {
  return RgbImage(640, 480);
}
RgbImage Portrait() {
  return RgbImage(480, 640);
}
RgbImage Square() {
  return RgbImage(512, 512);
}

RgbImage Sun() {
  RgbImage image = Landscape();
  FillGradient(image, {70, 150, 235}, {180, 220, 250});
  for (int i = 0; i < 12; ++i) {
    double a = std::numbers::pi * i / 6;
    DrawBar(image, {320 + 110 * std::cos(a), 240 + 110 * std::sin(a)},
            {320 + 200 * std::cos(a), 240 + 200 * std::sin(a)}, 16, kYellow);
  }
  FillEllipse(image, {320, 240}, 95, 95, kYellow);
  return image;
}

RgbImage Moon() {
  RgbImage image = Portrait();
  FillGradient(image, {10, 15, 50}, {30, 40, 90});
  FillEllipse(image, {240, 300}, 170, 170, {245, 240, 190});
  FillEllipse(image, {320, 250}, 150, 150, {15, 22, 60});
  for (Point p : {Point{80, 90}, {400, 520}, {110, 560}, {420, 80}, {60, 380}}) {
    FillStar(image, p, 14, 6, 5, kWhite);
  }
  return image;
}

RgbImage House() {
  RgbImage image = Landscape();
  FillGradient(image, kSky, {220, 240, 255});
  FillBox(image, 0, 400, 640, 480, kGrass);
  FillBox(image, 190, 230, 450, 420, {240, 220, 170});
  FillPolygon(image, {{160, 235}, {320, 90}, {480, 235}}, kRed);
  FillBox(image, 290, 320, 350, 420, kBrown);
  FillBox(image, 215, 260, 270, 310, {150, 200, 250});
  FillBox(image, 370, 260, 425, 310, {150, 200, 250});
  return image;
}

RgbImage Tree() {
  RgbImage image = Portrait();
  FillGradient(image, {200, 230, 250}, {240, 250, 255});
  FillBox(image, 0, 560, 480, 640, kGrass);
  FillBox(image, 205, 350, 275, 590, kBrown);
  FillEllipse(image, {240, 230}, 170, 170, kGreen);
  FillEllipse(image, {150, 320}, 90, 80, {30, 130, 40});
  FillEllipse(image, {330, 320}, 90, 80, {30, 130, 40});
  return image;
}

RgbImage Fish() {
  RgbImage image = Landscape();
  FillGradient(image, {60, 150, 220}, kSea);
  FillPolygon(image, {{400, 240}, {560, 130}, {560, 350}}, {230, 90, 10});
  FillEllipse(image, {280, 240}, 180, 110, kOrange);
  FillEllipse(image, {170, 215}, 22, 22, kWhite);
  FillEllipse(image, {165, 215}, 11, 11, kBlack);
  return image;
}

RgbImage Star() {
  RgbImage image = Square();
  FillGradient(image, {90, 30, 140}, {50, 10, 90});
  FillStar(image, {256, 270}, 230, 95, 5, kYellow);
  return image;
}

RgbImage Heart() {
  RgbImage image = Square();
  FillGradient(image, {255, 200, 220}, {250, 160, 190});
  FillHeart(image, {256, 256}, 200, kRed);
  return image;
}

RgbImage Flower() {
  RgbImage image = Portrait();
  FillGradient(image, {255, 250, 210}, {230, 245, 200});
  DrawBar(image, {240, 300}, {240, 640}, 18, kGreen);
  FillEllipse(image, {300, 470}, 60, 22, kGreen);
  for (int i = 0; i < 8; ++i) {
    double a = std::numbers::pi * i / 4;
    FillEllipse(image, {240 + 95 * std::cos(a), 240 + 95 * std::sin(a)}, 55, 55, {230, 80, 200});
  }
  FillEllipse(image, {240, 240}, 60, 60, kYellow);
  return image;
}

RgbImage Car() {
  RgbImage image = Landscape();
  FillGradient(image, kSky, {235, 245, 255});
  FillBox(image, 0, 380, 640, 480, {90, 90, 90});
  FillPolygon(image, {{200, 230}, {250, 150}, {420, 150}, {480, 230}}, {30, 60, 200});
  FillBox(image, 90, 225, 560, 330, {30, 60, 200});
  FillPolygon(image, {{230, 225}, {265, 170}, {330, 170}, {330, 225}}, {180, 220, 250});
  FillPolygon(image, {{345, 225}, {345, 170}, {410, 170}, {450, 225}}, {180, 220, 250});
  for (double x : {190.0, 460.0}) {
    FillEllipse(image, {x, 335}, 55, 55, kBlack);
    FillEllipse(image, {x, 335}, 22, 22, {190, 190, 190});
  }
  return image;
}

RgbImage Boat() {
  RgbImage image = Landscape();
  FillGradient(image, {250, 200, 150}, {250, 230, 200});
  FillBox(image, 0, 340, 640, 480, kSea);
  FillPolygon(image, {{130, 330}, {510, 330}, {450, 400}, {190, 400}}, kBrown);
  DrawBar(image, {320, 60}, {320, 335}, 10, kBlack);
  FillPolygon(image, {{330, 70}, {330, 310}, {500, 310}}, kWhite);
  FillPolygon(image, {{310, 110}, {310, 310}, {180, 310}}, kRed);
  return image;
}

RgbImage Mountain() {
  RgbImage image = Landscape();
  FillGradient(image, {150, 200, 250}, {230, 240, 250});
  FillPolygon(image, {{-40, 480}, {200, 150}, {440, 480}}, {110, 100, 120});
  FillPolygon(image, {{200, 480}, {440, 90}, {700, 480}}, {90, 80, 100});
  FillPolygon(image, {{200, 150}, {160, 205}, {240, 205}}, kWhite);
  FillPolygon(image, {{440, 90}, {385, 180}, {495, 180}}, kWhite);
  FillBox(image, 0, 440, 640, 480, kGreen);
  return image;
}

RgbImage Mushroom() {
  constexpr Colour meadow{200, 240, 200}, stem{245, 235, 215};
  RgbImage image(512, 512, meadow.R, meadow.G, meadow.B);
  FillEllipse(image, {256, 260}, 200, 150, kRed);
  FillBox(image, 0, 260, 512, 512, meadow); // only the cap's upper half stays
  FillBox(image, 0, 430, 512, 512, kGrass);
  FillBox(image, 200, 255, 312, 445, stem);
  for (Point p : {Point{180, 170}, {290, 140}, {370, 210}, {120, 235}, {250, 225}}) {
    FillEllipse(image, p, 24, 20, kWhite);
  }
  return image;
}

RgbImage Apple() {
  RgbImage image = Square();
  FillGradient(image, {255, 245, 225}, {245, 225, 195});
  FillEllipse(image, {200, 290}, 130, 160, {120, 200, 40});
  FillEllipse(image, {312, 290}, 130, 160, {120, 200, 40});
  DrawBar(image, {256, 150}, {276, 70}, 14, kBrown);
  FillEllipse(image, {320, 95}, 45, 20, kGreen);
  return image;
}

RgbImage Snowman() {
  RgbImage image = Portrait();
  FillGradient(image, {40, 70, 150}, {120, 150, 210});
  FillBox(image, 0, 560, 480, 640, kWhite);
  FillEllipse(image, {240, 470}, 140, 130, kWhite);
  FillEllipse(image, {240, 280}, 100, 95, kWhite);
  FillEllipse(image, {240, 140}, 70, 68, kWhite);
  FillBox(image, 185, 30, 295, 90, kBlack);
  FillBox(image, 165, 85, 315, 100, kBlack);
  FillPolygon(image, {{240, 140}, {310, 155}, {240, 160}}, kOrange);
  FillEllipse(image, {215, 120}, 8, 8, kBlack);
  FillEllipse(image, {265, 120}, 8, 8, kBlack);
  return image;
}

RgbImage Rainbow() {
  RgbImage image = Landscape();
  FillGradient(image, {170, 215, 250}, {235, 245, 255});
  const Colour bands[] = {{230, 30, 30}, {250, 140, 0},  {250, 230, 0},
                          {40, 180, 60}, {30, 110, 230}, {120, 50, 180}};
  double outer = 300;
  for (Colour band : bands) {
    FillArch(image, {320, 440}, outer - 32, outer, band);
    outer -= 32;
  }
  FillBox(image, 0, 440, 640, 480, kGrass);
  return image;
}

RgbImage Butterfly() {
  RgbImage image = Landscape();
  FillGradient(image, {210, 250, 230}, {170, 230, 200});
  FillEllipse(image, {215, 170}, 120, 100, {250, 120, 0});
  FillEllipse(image, {425, 170}, 120, 100, {250, 120, 0});
  FillEllipse(image, {235, 320}, 85, 75, {240, 60, 120});
  FillEllipse(image, {405, 320}, 85, 75, {240, 60, 120});
  FillEllipse(image, {320, 240}, 22, 150, kBlack);
  DrawBar(image, {310, 100}, {260, 30}, 6, kBlack);
  DrawBar(image, {330, 100}, {380, 30}, 6, kBlack);
  return image;
}

RgbImage IceCream() {
  RgbImage image = Portrait();
  FillGradient(image, {200, 245, 250}, {150, 220, 235});
  FillPolygon(image, {{130, 300}, {350, 300}, {240, 620}}, {220, 170, 100});
  FillEllipse(image, {240, 250}, 120, 100, {250, 180, 200});
  FillEllipse(image, {240, 140}, 95, 85, {110, 60, 30});
  FillEllipse(image, {250, 50}, 25, 25, kRed);
  return image;
}

RgbImage Clock() {
  RgbImage image = Square();
  FillGradient(image, {60, 60, 70}, {30, 30, 40});
  FillEllipse(image, {256, 256}, 220, 220, {200, 170, 40});
  FillEllipse(image, {256, 256}, 195, 195, kWhite);
  for (int i = 0; i < 12; ++i) {
    double a = std::numbers::pi * i / 6;
    DrawBar(image, {256 + 160 * std::sin(a), 256 - 160 * std::cos(a)},
            {256 + 185 * std::sin(a), 256 - 185 * std::cos(a)}, 10, kBlack);
  }
  DrawBar(image, {256, 256}, {256, 110}, 14, kBlack);
  DrawBar(image, {256, 256}, {360, 256}, 18, kBlack);
  FillEllipse(image, {256, 256}, 16, 16, kRed);
  return image;
}

struct DeckPicture {
  const char* FileName;
  RgbImage (*Draw)();
};

constexpr DeckPicture kDeck[] = {
    {"sonne.jpg", Sun},          {"mond.jpg", Moon},
    {"haus.jpg", House},         {"baum.jpg", Tree},
    {"fisch.jpg", Fish},         {"stern.jpg", Star},
    {"herz.jpg", Heart},         {"blume.jpg", Flower},
    {"auto.jpg", Car},           {"boot.jpg", Boat},
    {"berg.jpg", Mountain},      {"pilz.jpg", Mushroom},
    {"apfel.jpg", Apple},        {"schneemann.jpg", Snowman},
    {"regenbogen.jpg", Rainbow}, {"schmetterling.jpg", Butterfly},
    {"eis.jpg", IceCream},       {"uhr.jpg", Clock},
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  for (const DeckPicture& picture : kDeck) {
    std::string path = folder + "/" + picture.FileName;
    if (!WriteJpegFile(path, picture.Draw())) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
