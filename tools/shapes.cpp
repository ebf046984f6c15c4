// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

void SetPixel(RgbImage& image, int x, int y, Colour colour) {
  image.Set(x, y, colour.R, colour.G, colour.B);
}

std::uint8_t Blend(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// Paints every pixel of the box whose centre satisfies inside(x, y).
template <typename Inside>
void FillWhere(RgbImage& image, double left, double top, double right, double bottom, Colour colour,
               Inside inside) {
  int y0 = std::max(0, static_cast<int>(std::floor(top)));
  int y1 = std::min(image.Height, static_cast<int>(std::ceil(bottom)));
  int x0 = std::max(0, static_cast<int>(std::floor(left)));
  int x1 = std::min(image.Width, static_cast<int>(std::ceil(right)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (inside(x + 0.5, y + 0.5)) {
        SetPixel(image, x, y, colour);
      }
    }
  }
}

} // namespace

void FillGradient(RgbImage& image, Colour top, Colour bottom) {
  for (int y = 0; y < image.Height; ++y) {
    double t = image.Height > 1 ? static_cast<double>(y) / (image.Height - 1) : 0.0;
    Colour c{Blend(top.R, bottom.R, t), Blend(top.G, bottom.G, t), Blend(top.B, bottom.B, t)};
    for (int x = 0; x < image.Width; ++x) {
      SetPixel(image, x, y, c);
    }
  }
}

void FillBox(RgbImage& image, int left, int top, int right, int bottom, Colour colour) {
  FillWhere(image, left, top, right, bottom, colour, [](double, double) { return true; });
}

void FillEllipse(RgbImage& image, Point centre, double rx, double ry, Colour colour) {
  FillWhere(image, centre.X - rx, centre.Y - ry, centre.X + rx, centre.Y + ry, colour,
            [&](double x, double y) {
              double dx = (x - centre.X) / rx, dy = (y - centre.Y) / ry;
              return dx * dx + dy * dy <= 1.0;
            });
}

void FillArch(RgbImage& image, Point centre, double inner, double outer, Colour colour) {
  FillWhere(image, centre.X - outer, centre.Y - outer, centre.X + outer, centre.Y, colour,
            [&](double x, double y) {
              double d = std::hypot(x - centre.X, y - centre.Y);
              return d >= inner && d < outer;
            });
}

void FillPolygon(RgbImage& image, const std::vector<Point>& outline, Colour colour) {
  std::vector<double> crossings;
  for (int y = 0; y < image.Height; ++y) {
    double cy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      Point a = outline[i], b = outline[j];
      if ((a.Y <= cy) != (b.Y <= cy)) {
        crossings.push_back(a.X + (cy - a.Y) * (b.X - a.X) / (b.Y - a.Y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      int x0 = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5)));
      int x1 = std::min(image.Width, static_cast<int>(std::ceil(crossings[k + 1] - 0.5)));
      for (int x = x0; x < x1; ++x) {
        SetPixel(image, x, y, colour);
      }
    }
  }
}

void DrawBar(RgbImage& image, Point a, Point b, double width, Colour colour) {
  double dx = b.X - a.X, dy = b.Y - a.Y;
  double length = std::hypot(dx, dy);
  if (length == 0) {
    return;
  }
  double nx = -dy / length * width / 2, ny = dx / length * width / 2;
  FillPolygon(
      image,
      {{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}},
      colour);
}

void FillStar(RgbImage& image, Point centre, double outer, double inner, int points,
              Colour colour) {
  std::vector<Point> outline;
  for (int i = 0; i < 2 * points; ++i) {
    double angle = std::numbers::pi * i / points;
    double r = i % 2 == 0 ? outer : inner;
    outline.push_back({centre.X + r * std::sin(angle), centre.Y - r * std::cos(angle)});
  }
  FillPolygon(image, outline, colour);
}

void FillHeart(RgbImage& image, Point centre, double size, Colour colour) {
  std::vector<Point> outline;
  double scale = size / 16.0;
  for (int i = 0; i < 120; ++i) {
    double t = 2 * std::numbers::pi * i / 120;
    double x = 16 * std::pow(std::sin(t), 3);
    double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    outline.push_back({centre.X + x * scale, centre.Y - (y + 2) * scale});
  }
  FillPolygon(image, outline, colour);
}
