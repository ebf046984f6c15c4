// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace vips {
class VImage;
}

// What a picture looks like at a glance, for telling look-alikes apart: the
// picture shrunk to LikenessSide x LikenessSide sRGB pixels, row by row, each
// the mean of its block. Small, of fixed size and trivially copyable, so that
// it travels between processes and into the deck's index as plain bytes.
constexpr int LikenessSide = 48;
struct Likeness {
  std::array<std::uint8_t, LikenessSide * LikenessSide * 3> Pixels{};
};
static_assert(std::is_trivially_copyable_v<Likeness>);

// Expects an sRGB picture of three 8-bit bands, upright. Changes nothing.
Likeness LikenessOf(const vips::VImage& picture);

// Expects two likenesses from LikenessOf. Changes nothing. True for two
// pictures of one scene: bursts, the same photo saved again at another size,
// quality or format, a small crop; whatever their brightness, plain pictures
// by their colour alone. Symmetric; says nothing about a third picture.
bool LookAlike(const Likeness& a, const Likeness& b);
