// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the system's font matching makes of a font, for tests.

#include "platform/fonts.h"

#include <cstdint>
#include <string>

// Creates the Qt application if there is none yet. Returns the family of the
// installed face that draws font.
std::string ResolvedFontFace(const TFont& font);
// Creates the Qt application if there is none yet. Returns font's character
// height in logical pixels.
std::int32_t ResolvedFontPixelSize(const TFont& font);
