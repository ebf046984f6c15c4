// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Colours: plain values, the system colour resolved only when drawing.

#include <cstdint>

// A colour as 0x00BBGGRR, or a system colour (high byte 0xFF) resolved at drawing.
using TColor = std::int32_t;

constexpr TColor RGBColor(int r, int g, int b) {
  return (b << 16) | (g << 8) | r;
}
constexpr int GetRValue(TColor c) {
  return c & 0xFF;
}
constexpr int GetGValue(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c) {
  return (c >> 16) & 0xFF;
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clYellow = RGBColor(255, 255, 0);
constexpr TColor clGray = RGBColor(128, 128, 128);
constexpr TColor clTeal = RGBColor(0, 128, 128);
// The system's colour for window text; drawn as black.
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008u);
