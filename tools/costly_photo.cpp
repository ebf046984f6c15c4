// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_costly_photo FILE: writes a JPEG file with a sound header whose scans
// would take a decoder more work than the game allows a picture: a flat grey
// progressive 640 x 480 picture with its last scan repeated 200 times.

#include "tools/camera_files.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const std::vector<std::uint8_t> bytes =
      RepeatLastScan(EncodeJpeg(RgbImage(640, 480, 128, 128, 128), {.Progressive = true}), 200);
  if (!WriteBytes(argv[1], bytes)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
