#pragma once

// The physical work of decoding a JPEG: libjpeg alone, straight into one buffer
// of 32-bit pixels, with nothing of the program around it.

#include <cstdint>
#include <memory>
#include <vector>

struct BareImage {
  int Width = 0;
  int Height = 0;
  std::unique_ptr<std::uint8_t[]> Pixels; // Width * Height * 4 bytes, B G R X
};

// Expects a whole, sound JPEG file in data. Decodes it at full size into a fresh
// buffer; throws std::runtime_error on a libjpeg error.
BareImage BareDecode(const std::vector<std::uint8_t>& data);
