// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/likeness.h"
#include "tests/deck/photo_fixtures.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using vips::VImage;
using vips::VOption;

namespace {

// Real photographs under a free licence, from Debian's mate-backgrounds.
const std::string Backgrounds = "/usr/share/backgrounds/mate/";
const char* const Photos[] = {"nature/Aqua.jpg",
                              "nature/Blinds.jpg",
                              "nature/Dune.jpg",
                              "nature/FreshFlower.jpg",
                              "nature/Garden.jpg",
                              "nature/GreenMeadow.jpg",
                              "nature/LadyBird.jpg",
                              "nature/RainDrops.jpg",
                              "nature/Storm.jpg",
                              "nature/TwoWings.jpg",
                              "nature/Wood.jpg",
                              "nature/YellowFlower.jpg",
                              "desktop/GreenTraditional.jpg"};
// Photos of little contrast: underexposed, they are all but plain pictures of
// one dark colour, alike to the eye, so none of them is made.
const char* const Flat[] = {"nature/Blinds.jpg", "nature/GreenMeadow.jpg", "nature/Wood.jpg",
                            "desktop/GreenTraditional.jpg"};
// Renders: one picture in other colours, one of them nearly black, and a
// striped wallpaper.
const char* const Renders[] = {"desktop/Ubuntu-Mate-Cold-no-logo.png",
                               "desktop/Ubuntu-Mate-Dark-no-logo.png",
                               "desktop/Ubuntu-Mate-Warm-no-logo.png",
                               "desktop/MATE-Stripes-Dark.png", "desktop/Float-into-MATE.png"};

// One picture of the set: pictures of one group are look-alikes, pictures of
// other families are not; two groups of one family (a photo and its darkened
// or grey version) are neither.
struct Picture {
  std::string Name;
  std::string Kind;
  int Group = 0;
  int Family = 0;
  Likeness Seen;
};

// The picture saved in a format and decoded again, made card-ready as the deck
// makes its copies (long side at most 1024), and its likeness.
Likeness SeenAfter(const VImage& picture, const char* suffix, int quality) {
  void* bytes = nullptr;
  std::size_t size = 0;
  VOption* options = VImage::option()->set("Q", quality);
  if (std::strcmp(suffix, ".heic") == 0)
    options->set("effort", 0);
  picture.write_to_buffer(suffix, &bytes, &size, options);
  std::unique_ptr<void, decltype(&g_free)> owned(bytes, &g_free);
  VImage card =
      VImage::new_from_buffer(bytes, size, "")
          .thumbnail_image(1024, VImage::option()->set("height", 1024)->set("size", VIPS_SIZE_DOWN))
          .colourspace(VIPS_INTERPRETATION_sRGB)
          .copy_memory();
  return LikenessOf(card);
}

// Opaque (on white), sRGB, three bands, its long side at most 1024.
VImage Master(const std::string& file) {
  VImage image = VImage::thumbnail((Backgrounds + file).c_str(), 1024,
                                   VImage::option()->set("size", VIPS_SIZE_DOWN));
  if (image.has_alpha())
    image = image.flatten(VImage::option()->set("background", std::vector<double>{255, 255, 255}));
  return image.colourspace(VIPS_INTERPRETATION_sRGB)
      .extract_band(0, VImage::option()->set("n", 3))
      .copy_memory();
}

VImage Noisy(const VImage& image, double sigma, int seed) {
  VImage noise =
      VImage::gaussnoise(image.width(), image.height(),
                         VImage::option()->set("mean", 0)->set("sigma", sigma)->set("seed", seed));
  return (image + noise).cast(VIPS_FORMAT_UCHAR);
}

VImage Scaled(const VImage& image, double factor) {
  return image.linear(factor, 0).cast(VIPS_FORMAT_UCHAR);
}

VImage Opaque(const VImage& image) {
  return image.cast(VIPS_FORMAT_UCHAR)
      .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// As a photo taken at night: a mean of about 20 of 255, its lights still bright.
VImage Darkened(const VImage& photo, int seed) {
  VImage share = photo / 255;
  VImage sample = (photo.resize(0.1) / 255).copy_memory();
  double low = 1, high = 40, power = 1;
  for (int step = 0; step < 16; ++step) {
    power = (low + high) / 2;
    (sample.pow(power).avg() * 255 > 20 ? low : high) = power;
  }
  return Noisy((share.pow(power) * 255).cast(VIPS_FORMAT_UCHAR), 2, seed);
}

// As a photo taken in the dark without a flash: every pixel scaled down to a
// mean of 20 of 255, and noisy.
VImage Underexposed(const VImage& photo, int seed) {
  return Noisy(Scaled(photo, 20 / photo.avg()), 2, seed);
}

VImage Greyed(const VImage& photo) {
  return photo.colourspace(VIPS_INTERPRETATION_B_W).colourspace(VIPS_INTERPRETATION_sRGB);
}

VImage Plain(std::vector<double> colour, int seed) {
  return Noisy(VImage::black(1200, 800) + colour, 2, seed);
}

// A numbered tile: dark digits on one light background, as a deck of tiles has,
// large or in small print.
VImage Tile(int number, bool small) {
  VImage digits = VImage::text(
      std::to_string(number).c_str(),
      VImage::option()->set("font", "Liberation Sans Bold")->set("dpi", small ? 800 : 2400));
  VImage ink = digits.embed((800 - digits.width()) / 2, (800 - digits.height()) / 2, 800, 800);
  std::vector<double> paper{236, 226, 196}, dark{40, 40, 70};
  return Opaque((ink > 128).ifthenelse(dark, paper));
}

// Dark and light squares, across of them side by side, the top left one dark
// or, inverted, light.
VImage Checks(int across, bool inverted) {
  int down = across * 3 / 4 + 1;
  VImage grid = VImage::xyz(across, down);
  VImage odd = ((grid[0] + grid[1]) % 2) == (inverted ? 0 : 1);
  std::vector<double> dark{20, 20, 20}, light{235, 235, 235};
  return Opaque(odd.ifthenelse(light, dark).zoom(1200 / across, 900 / down));
}

// A picture and the twins derived from it, as a group of the set.
struct Source {
  std::string Name;
  std::string Kind;
  int Family = 0;
  std::function<VImage()> Make;
  bool Reframed = false; // cropped and shot again too, not only saved again
  std::string Twin;      // a file of the same picture at another size
};

std::vector<Picture> GroupOf(const Source& source, int group) {
  std::vector<Picture> pictures;
  auto add = [&](const char* variant, const VImage& image, const char* suffix, int quality) {
    pictures.push_back({source.Name + " " + variant, source.Kind, group, source.Family,
                        SeenAfter(image, suffix, quality)});
  };
  VImage master = source.Make();
  int w = master.width(), h = master.height();
  add("as JPEG", master, ".jpg", 92);
  add("as HEIC at half the size", master.resize(0.5), ".heic", 45);
  add("at 40 % in JPEG of quality 40", master.resize(0.4), ".jpg", 40);
  if (source.Reframed) {
    add("cropped by 7 %", master.crop(w * 7 / 100, h * 5 / 100, w * 90 / 100, h * 92 / 100),
        ".webp", 75);
    VImage moved = master.crop(w * 3 / 100, h / 100, w * 97 / 100, h * 97 / 100);
    add("as the next shot", Noisy(Scaled(moved, 0.94), 3, group), ".jpg", 85);
  }
  if (!source.Twin.empty())
    add(("and " + source.Twin).c_str(), Master(source.Twin), ".jpg", 80);
  return pictures;
}

std::vector<Source> Sources() {
  std::vector<Source> sources;
  int family = 0;
  for (const char* photo : Photos) {
    std::string name = photo;
    sources.push_back({name, "photo", ++family, [=] { return Master(name); }, true, ""});
    sources.push_back({name + " at night", "dark", family,
                       [=] { return Darkened(Master(name), family); }, false, ""});
    sources.push_back(
        {name + " in grey", "grey", family, [=] { return Greyed(Master(name)); }, false, ""});
    if (std::find(std::begin(Flat), std::end(Flat), name) == std::end(Flat))
      sources.push_back({name + " underexposed", "dark", family,
                         [=] { return Underexposed(Master(name), family); }, false, ""});
  }
  sources.push_back({"abstract/Elephants.jpg", "photo", ++family,
                     [] { return Master("abstract/Elephants.jpg"); }, true,
                     "abstract/Elephants_3840x2160.jpg"});
  for (const char* render : Renders) {
    std::string name = render;
    sources.push_back({name, "render", ++family, [=] { return Master(name); }, true, ""});
  }
  const std::vector<std::vector<double>> colours = {
      {255, 255, 255}, {0, 0, 0},     {128, 128, 128}, {30, 30, 30},  {200, 30, 30},
      {150, 20, 20},   {30, 30, 200}, {20, 20, 60},    {40, 120, 40}, {230, 200, 60}};
  for (const auto& colour : colours) {
    std::string name = "plain " + std::to_string(int(colour[0])) + "," +
                       std::to_string(int(colour[1])) + "," + std::to_string(int(colour[2]));
    ++family;
    sources.push_back({name, "plain", family, [=] { return Plain(colour, family); }, false, ""});
  }
  for (bool small : {false, true})
    for (int number = 1; number <= 12; ++number)
      sources.push_back({"tile " + std::to_string(number) + (small ? " in small print" : ""),
                         "tiled", ++family, [=] { return Tile(number, small); }, false, ""});
  for (int across : {2, 3, 4, 6, 8})
    for (bool inverted : {false, true})
      sources.push_back({"checks of " + std::to_string(across) + (inverted ? " inverted" : ""),
                         "tiled", ++family, [=] { return Checks(across, inverted); }, false, ""});
  return sources;
}

// The whole set, its groups made on several threads.
const std::vector<Picture>& LabelledSet() {
  static const std::vector<Picture> set = [] {
    UseImageLibrary();
    std::vector<Source> sources = Sources();
    std::vector<std::vector<Picture>> groups(sources.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 1u, 6u); ++t)
      threads.emplace_back([&] {
        for (std::size_t i; (i = next++) < sources.size();)
          groups[i] = GroupOf(sources[i], int(i));
      });
    for (auto& thread : threads)
      thread.join();
    std::vector<Picture> all;
    for (auto& group : groups)
      all.insert(all.end(), group.begin(), group.end());
    return all;
  }();
  return set;
}

// Pairs of the set counted for one kind of picture, or across kinds.
struct Figures {
  int Alike = 0, Found = 0, Distinct = 0, Joined = 0;
};

TEST(LabelledSetTest, FindsLookAlikesAndJoinsNoDistinctPictures) {
  const auto& pictures = LabelledSet();
  std::map<std::string, Figures> byKind;
  Figures all;
  for (std::size_t a = 0; a < pictures.size(); ++a)
    for (std::size_t b = a + 1; b < pictures.size(); ++b) {
      const Picture& one = pictures[a];
      const Picture& other = pictures[b];
      bool same = LookAlike(one.Seen, other.Seen);
      EXPECT_EQ(same, LookAlike(other.Seen, one.Seen)) << one.Name << " / " << other.Name;
      Figures& kind = byKind[one.Kind == other.Kind ? one.Kind : "across kinds"];
      if (one.Group == other.Group) {
        for (Figures* figures : {&kind, &all}) {
          ++figures->Alike;
          figures->Found += same;
        }
        if (!same)
          std::printf("missed: %s / %s\n", one.Name.c_str(), other.Name.c_str());
      } else if (one.Family != other.Family) {
        for (Figures* figures : {&kind, &all}) {
          ++figures->Distinct;
          figures->Joined += same;
        }
        EXPECT_FALSE(same) << "joined " << one.Name << " / " << other.Name;
      }
    }
  std::printf("look-alike pairs found: %d of %d (%.1f %%); distinct pairs joined: %d of %d\n",
              all.Found, all.Alike, 100.0 * all.Found / all.Alike, all.Joined, all.Distinct);
  for (const auto& [kind, figures] : byKind)
    std::printf("  %s: %d of %d look-alike pairs found, %d of %d distinct pairs joined\n",
                kind.c_str(), figures.Found, figures.Alike, figures.Joined, figures.Distinct);
  EXPECT_GE(all.Found * 100, all.Alike * 95);
  EXPECT_EQ(all.Joined, 0);
}

// The likeness keeps the picture's layout and colours, row by row from the top
// left, whatever the picture's shape and size.
struct LayoutCase {
  const char* Name;
  int Width, Height;
};

void PrintTo(const LayoutCase& layout, std::ostream* out) {
  *out << layout.Width << " x " << layout.Height;
}

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, CornersKeepTheirColours) {
  UseImageLibrary();
  Likeness seen = LikenessOf(Quarters(GetParam().Width, GetParam().Height));
  struct Corner {
    int X, Y;
    std::array<int, 3> Colour;
  };
  const int last = LikenessSide - 1;
  for (const Corner& corner : {Corner{0, 0, {220, 30, 30}}, Corner{last, 0, {30, 180, 60}},
                               Corner{0, last, {30, 60, 220}}, Corner{last, last, {240, 220, 30}}})
    for (int band = 0; band < 3; ++band)
      EXPECT_NEAR(seen.Pixels[3 * (corner.Y * LikenessSide + corner.X) + band], corner.Colour[band],
                  3)
          << "corner " << corner.X << "," << corner.Y << " band " << band;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest,
                         testing::Values(LayoutCase{"Landscape", 1024, 683},
                                         LayoutCase{"Portrait", 576, 1024},
                                         LayoutCase{"Panorama", 1024, 64},
                                         LayoutCase{"SmallerThanTheLikeness", 12, 10}),
                         [](const auto& entry) { return std::string(entry.param.Name); });

} // namespace
