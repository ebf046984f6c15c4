// zwikko_oriented_photos FOLDER [COUNT]: writes COUNT (default 8) photos into
// FOLDER that all show the same upright 96 x 64 picture, red, green, blue and
// yellow quadrants from the top left, each stored as a camera would for the
// Exif orientations 1, 2, ... 8, 1, ... in turn (the even ones in Motorola
// byte order).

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
  RgbImage upright(96, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) {
      const bool right = x >= 48, bottom = y >= 32;
      if (!bottom) {
        right ? upright.Set(x, y, 30, 180, 60) : upright.Set(x, y, 220, 30, 30);
      } else {
        right ? upright.Set(x, y, 240, 220, 30) : upright.Set(x, y, 30, 60, 220);
      }
    }
  }
  for (int i = 0; i < count; ++i) {
    const int orientation = i % 8 + 1;
    char name[64];
    std::snprintf(name, sizeof name, "/photo-%02d-orientation-%d.jpg", i + 1, orientation);
    const auto bytes = WithExifOrientation(EncodeJpeg(StoredForOrientation(upright, orientation)),
                                           orientation, orientation % 2 == 0);
    if (!WriteBytes(std::string(argv[1]) + name, bytes)) {
      std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], argv[1]);
      return 1;
    }
  }
  return 0;
}
