// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The font a canvas writes with.

#include "platform/colors.h"

#include <cstdint>
#include <string>

struct TFont {
  // Faces the system lacks are mapped to installed ones: "MS Sans Serif" to a
  // sans face, "TimesNewRoman" to a serif face.
  std::string Name = "MS Sans Serif";
  // Points at the screen's logical resolution (96 pixels per inch unless the
  // screen says otherwise): the character height is round(Size * dpi / 72)
  // logical pixels.
  std::int32_t Size = 8;
  TColor Color = clWindowText;
};
