// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pictures of the drawing floors, in memory the program's own allocator
// gives for decoded pixels: the same page size, the same mapping in one call,
// so that a floor reads its pictures as the program reads its own.

#include "bench/bare_decode.h"

#include <cstdint>
#include <string>
#include <vector>

// Expects a whole, sound JPEG file in data. Decodes it by libjpeg alone into a
// block that AllocateBigBlock gives for pixels; throws std::runtime_error on a
// libjpeg error, std::bad_alloc when there is no memory for it.
BareImage BareDecodeInProgramPages(const std::vector<std::uint8_t>& data);
