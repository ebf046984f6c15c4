// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/likeness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>
#include <vips/vips8>

using vips::VImage;

namespace {

constexpr int Side = LikenessSide;
// A picture whose grey thumbnail deviates less than this (in levels of 255) is
// plain: what is left of its pattern is noise and compression, so it is told
// from others by its colour alone; one of twice that is no longer plain.
constexpr double PlainDeviation = 3;
// Plain pictures whose thumbnails are closer than this on every channel of
// every cell (so that a small mark on one tells it from the other).
constexpr int PlainColours = 8;
// Pictures of one scene share their tint: how far apart each channel's mean
// may stray from the grey mean.
constexpr double SameTint = 16;
// Below this correlation of coarse 8 x 8 thumbnails no crop can make two
// pictures alike, and the search for one is spared.
constexpr double CoarseCorrelation = 0.7;
// Two pictures of one scene: their grey thumbnails correlate at least this
// well where one is laid best over the other...
constexpr double SameScene = 0.88;
// ... and no small block differs by more than this many deviations on average
// (which tells numbered tiles of one design apart).
constexpr double SameDetail = 1.0;
// A window of one thumbnail is read at Grid x Grid points.
constexpr int Grid = 36;
// Windows are ranked at RoughGrid x RoughGrid points, and the best Candidates
// of them read in full.
constexpr int RoughGrid = 12;
constexpr int Candidates = 4;

using Values = std::vector<double>;

// Values less their mean, divided by their deviation (left at 0 when flat).
double Normalise(Values& values) {
  double mean = 0, squares = 0;
  for (double value : values)
    mean += value / values.size();
  for (double& value : values) {
    value -= mean;
    squares += value * value;
  }
  double deviation = std::sqrt(squares / values.size());
  if (deviation > 0)
    for (double& value : values)
      value /= deviation;
  return deviation;
}

double Correlation(const Values& a, const Values& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    sum += a[i] * b[i];
  return sum / a.size();
}

// A likeness read as numbers: its grey thumbnail and its colour.
struct Shape {
  Values Grey = Values(Side * Side);
  std::array<double, 3> Colour{};
  double Brightness = 0;
  double Deviation = 0;
};

Shape ShapeOf(const Likeness& likeness) {
  Shape shape;
  for (int cell = 0; cell < Side * Side; ++cell) {
    const std::uint8_t* pixel = &likeness.Pixels[3 * cell];
    shape.Grey[cell] = 0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2];
    for (int band = 0; band < 3; ++band)
      shape.Colour[band] += pixel[band] / double(Side * Side);
    shape.Brightness += shape.Grey[cell] / (Side * Side);
  }
  Values grey = shape.Grey;
  shape.Deviation = Normalise(grey);
  return shape;
}

bool SameColour(const Shape& a, const Shape& b, double tolerance, double shift) {
  for (int band = 0; band < 3; ++band)
    if (std::abs(a.Colour[band] - b.Colour[band] - shift) > tolerance)
      return false;
  return true;
}

bool SameCells(const Likeness& a, const Likeness& b) {
  for (std::size_t i = 0; i < a.Pixels.size(); ++i)
    if (std::abs(a.Pixels[i] - b.Pixels[i]) > PlainColours)
      return false;
  return true;
}

// The grey thumbnail shrunk to 8 x 8 and normalised.
Values Coarse(const Values& grey) {
  Values coarse(64);
  for (int cell = 0; cell < Side * Side; ++cell)
    coarse[(cell / Side) * 8 / Side * 8 + (cell % Side) * 8 / Side] += grey[cell];
  Normalise(coarse);
  return coarse;
}

// Where a window lies in a thumbnail, in shares of its sides.
struct Place {
  double Left, Top, Width, Height;
};

// The part of grey at place, read at points x points between its cells,
// normalised.
Values Window(const Values& grey, const Place& place, int points) {
  Values window(points * points);
  for (int y = 0; y < points; ++y)
    for (int x = 0; x < points; ++x) {
      double fx = (place.Left + place.Width * (x + 0.5) / points) * Side - 0.5;
      double fy = (place.Top + place.Height * (y + 0.5) / points) * Side - 0.5;
      fx = std::clamp(fx, 0.0, Side - 1.0);
      fy = std::clamp(fy, 0.0, Side - 1.0);
      int x0 = std::min(int(fx), Side - 2), y0 = std::min(int(fy), Side - 2);
      double tx = fx - x0, ty = fy - y0;
      const double* row = &grey[y0 * Side + x0];
      window[y * points + x] = (1 - ty) * ((1 - tx) * row[0] + tx * row[1]) +
                               ty * ((1 - tx) * row[Side] + tx * row[Side + 1]);
    }
  Normalise(window);
  return window;
}

// The windows that keep at least 85 % of each side, on a grid of places; the
// whole picture first.
const std::vector<Place>& Places() {
  static const std::vector<Place> places = [] {
    std::vector<Place> all;
    for (double width : {1.0, 0.95, 0.9, 0.85})
      for (double height : {1.0, 0.95, 0.9, 0.85})
        for (int across = 0; across < (width < 1 ? 5 : 1); ++across)
          for (int down = 0; down < (height < 1 ? 5 : 1); ++down)
            all.push_back({(1 - width) * across / 4, (1 - height) * down / 4, width, height});
    return all;
  }();
  return places;
}

// The largest mean difference over the 3 x 3 blocks of two normalised windows.
double WorstBlock(const Values& a, const Values& b) {
  double worst = 0;
  for (int y = 0; y + 3 <= Grid; ++y)
    for (int x = 0; x + 3 <= Grid; ++x) {
      double sum = 0;
      for (int i = 0; i < 9; ++i)
        sum += std::abs(a[(y + i / 3) * Grid + x + i % 3] - b[(y + i / 3) * Grid + x + i % 3]);
      worst = std::max(worst, sum / 9);
    }
  return worst;
}

// Whether all of b is a small crop of a, or a itself: one of the windows of
// a is b's scene. The windows are ranked on a coarse reading first, and only
// the best few are read in full.
bool CropOf(const Values& a, const Values& b) {
  const std::vector<Place>& places = Places();
  Values rough = Window(b, places[0], RoughGrid);
  std::vector<std::pair<double, std::size_t>> ranked;
  for (std::size_t i = 0; i < places.size(); ++i)
    ranked.push_back({-Correlation(Window(a, places[i], RoughGrid), rough), i});
  std::partial_sort(ranked.begin(), ranked.begin() + Candidates, ranked.end());
  Values whole = Window(b, places[0], Grid);
  for (int candidate = 0; candidate < Candidates; ++candidate) {
    Values window = Window(a, places[ranked[candidate].second], Grid);
    if (Correlation(window, whole) >= SameScene && WorstBlock(window, whole) <= SameDetail)
      return true;
  }
  return false;
}

} // namespace

Likeness LikenessOf(const VImage& picture) {
  VImage small = picture.resize(double(Side) / picture.width(),
                                VImage::option()
                                    ->set("vscale", double(Side) / picture.height())
                                    ->set("kernel", VIPS_KERNEL_LINEAR));
  Likeness likeness;
  if (small.width() != Side || small.height() != Side || small.bands() != 3)
    return likeness;
  std::size_t size = 0;
  std::unique_ptr<unsigned char, decltype(&g_free)> pixels(
      static_cast<unsigned char*>(small.cast(VIPS_FORMAT_UCHAR).write_to_memory(&size)), &g_free);
  if (size == likeness.Pixels.size())
    std::copy(pixels.get(), pixels.get() + size, likeness.Pixels.begin());
  return likeness;
}

bool LookAlike(const Likeness& a, const Likeness& b) {
  Shape first = ShapeOf(a), second = ShapeOf(b);
  double flatter = std::min(first.Deviation, second.Deviation);
  double livelier = std::max(first.Deviation, second.Deviation);
  if (flatter < PlainDeviation)
    return livelier < 2 * PlainDeviation && SameCells(a, b);
  if (!SameColour(first, second, SameTint, first.Brightness - second.Brightness) ||
      Correlation(Coarse(first.Grey), Coarse(second.Grey)) < CoarseCorrelation)
    return false;
  return CropOf(first.Grey, second.Grey) || CropOf(second.Grey, first.Grey);
}
