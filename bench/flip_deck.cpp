// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_bench_flip_deck FOLDER: puts 18 different baseline photos of
// 4000 x 3000 pixels, as a camera stores them, into FOLDER as bild1.jpg to
// bild18.jpg. Every card of a game on them costs one decode of the same kind.

#include "bench/photos.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    namespace fs = std::filesystem;
    fs::create_directories(argv[1]);
    for (int k = 0; k < 18; ++k) {
      const std::string photo =
          PhotoFile(PhotoCacheFolder(), PhotoRecipe{4000, 3000, false, 400 + k});
      fs::copy_file(photo, fs::path(argv[1]) / ("bild" + std::to_string(k + 1) + ".jpg"),
                    fs::copy_options::overwrite_existing);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zwikko_bench_flip_deck: %s\n", e.what());
    return 1;
  }
  return 0;
}
