// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The physical work of decoding a JPEG: libjpeg alone, straight into one buffer
// of 32-bit pixels, with nothing of the program around it.

#include <cstdint>
#include <memory>
#include <vector>

struct BareImage {
  int Width = 0;
  int Height = 0;
  std::shared_ptr<std::uint8_t[]> Pixels; // Width * Height * 4 bytes, B G R A, A = 0xFF
};

enum class BareMemory {
  Fresh,     // a buffer from the heap whose pages the decoder is the first to touch
  HugePages, // AllocateHugePages: mapped in whole before decoding
  Mapping,   // a fresh mapping of its own, plain pages, all mapped at once before decoding
};

// Expects a whole, sound JPEG file in data. Decodes it at full size into a new
// buffer; throws std::runtime_error on a libjpeg error.
BareImage BareDecode(const std::vector<std::uint8_t>& data, BareMemory memory = BareMemory::Fresh);
