// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <vips/vips8>

// Photos made at test time with libvips.

// Starts libvips as the deck tool does (once per test program).
void UseImageLibrary();

// A scene of its own for every seed: a 6 x 4 grid of random colours, scaled to
// width x height without smoothing.
vips::VImage Scene(unsigned seed, int width, int height);

// The seed's scene with a little noise over it, as the next shot of a burst.
vips::VImage BurstOf(unsigned seed, int width, int height);

// Red, green, blue and yellow quarters from the top left, upright.
vips::VImage Quarters(int width, int height);

// Writes image to path in the format of the suffix (".png", ".heic", ...),
// whatever path's own name says. Returns the bytes written.
std::string SaveAs(const vips::VImage& image, const std::string& path, const std::string& suffix);

// The colour of the pixel at x, y of an image file, as decoded.
std::array<int, 3> PixelAt(const std::string& path, int x, int y);
