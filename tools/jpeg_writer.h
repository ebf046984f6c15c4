// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writes JPEG files of our own making with libjpeg: the sample deck, the test
// and benchmark pictures, and the fuzz seeds.

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels; // Width * Height * 3 bytes, rows top down, R G B

  RgbImage() = default;
  RgbImage(int width, int height, std::uint8_t r = 255, std::uint8_t g = 255, std::uint8_t b = 255);
  void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
};

struct JpegOptions {
  int Quality = 90;
  bool Progressive = false;
  bool Grayscale = false;
  bool Cmyk = false;
  int RestartRows = 0; // restart marker every this many MCU rows; 0 for none
};

std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image, const JpegOptions& options = {});
// False when the file cannot be written.
bool WriteJpegFile(const std::string& path, const RgbImage& image, const JpegOptions& options = {});
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Files that must fail, made from sound ones.
// Rewrites the frame size in the first start-of-frame marker (SOF0 to SOF2) of
// bytes; false if there is none.
bool RewriteFrameSize(std::vector<std::uint8_t>& bytes, int width, int height);
// A progressive encoding of image whose first scan asks for an impossible band of
// coefficients (its start above its end): the header is sound, and a decoder
// gives up when it reaches the image data.
std::vector<std::uint8_t> EncodeJpegWithBadFirstScan(const RgbImage& image);
