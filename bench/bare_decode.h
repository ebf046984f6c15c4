// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The physical work of decoding a JPEG: libjpeg alone, straight into one buffer
// of 32-bit pixels, with nothing of the program around it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct BareImage {
  int Width = 0;
  int Height = 0;
  std::shared_ptr<std::uint8_t[]> Pixels; // Width * Height * 4 bytes, B G R A, A = 0xFF
};

enum class BareMemory {
  Fresh,   // a buffer from the heap whose pages the decoder is the first to touch
  Mapping, // a fresh mapping of its own, plain pages, all mapped at once before decoding
};

// Memory for size bytes of pixels, not cleared; throws std::bad_alloc when
// there is none.
using PixelMemory = std::function<std::shared_ptr<std::uint8_t[]>(std::size_t size)>;

// Expects a whole, sound JPEG file in data. Decodes it at full size into a new
// buffer of the kind memory names; throws std::runtime_error on a libjpeg error.
BareImage BareDecode(const std::vector<std::uint8_t>& data, BareMemory memory = BareMemory::Fresh);

// Expects a whole, sound JPEG file in data. The same into a buffer that
// memory gives.
BareImage BareDecode(const std::vector<std::uint8_t>& data, const PixelMemory& memory);
