// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_oriented_photos FOLDER [COUNT]: writes the COUNT (default 8) photos of
// PhotosInEveryOrientation into FOLDER as photo-NN-orientation-K.jpg.

#include "tools/camera_files.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FOLDER [COUNT]\n", argv[0]);
    return 2;
  }
  const int count = argc == 3 ? std::atoi(argv[2]) : 8;
  const auto photos = PhotosInEveryOrientation(count);
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "/photo-%02d-orientation-%d.jpg", i + 1, i % 8 + 1);
    if (!WriteBytes(std::string(argv[1]) + name, photos[static_cast<std::size_t>(i)])) {
      std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], argv[1]);
      return 1;
    }
  }
  return 0;
}
