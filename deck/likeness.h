// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace vips {
class VImage;
}

// What a picture looks like at a glance, for telling look-alikes apart: small,
// of fixed size and trivially copyable, so that it travels between processes
// and into the deck's index as plain bytes.
constexpr int LikenessSide = 8;
struct Likeness {
  std::array<std::uint8_t, LikenessSide * LikenessSide * 3> Pixels{};
};
static_assert(std::is_trivially_copyable_v<Likeness>);

// Expects an sRGB picture of three 8-bit bands, upright.
Likeness LikenessOf(const vips::VImage& picture);

// Two pictures of one scene: bursts, or the same photo saved twice at other
// sizes or qualities. Symmetric.
bool LookAlike(const Likeness& a, const Likeness& b);
