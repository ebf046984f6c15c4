// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Font sizes in points and in pixels: a point is 1/72 inch.

// The resolution the form description's pixel sizes are meant for, and the
// screen's when there is none.
constexpr double kDesignDpi = 96;

// The pixels that points take at dpi pixels per inch, unrounded.
constexpr double PointsToPixels(double points, double dpi) {
  return points * dpi / 72;
}
// The points that pixels take at dpi pixels per inch, unrounded.
constexpr double PixelsToPoints(double pixels, double dpi) {
  return pixels * 72 / dpi;
}
