// Writes the seed pictures of a fuzz campaign into the folder given as the only
// argument: the kinds of JPEG file a player's folder may hold, good and bad.

#include "tools/jpeg_writer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A picture with enough structure that every coding path has work to do.
RgbImage Pattern(int width, int height) {
  RgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.Set(x, y, static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                static_cast<std::uint8_t>((x ^ y) * 3));
    }
  }
  return image;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const RgbImage picture = Pattern(64, 48);

  const JpegOptions progressive{.Progressive = true};
  const JpegOptions grey{.Grayscale = true};
  const JpegOptions cmyk{.Cmyk = true};
  const JpegOptions restarts{.RestartRows = 1};

  std::vector<std::uint8_t> baseline = EncodeJpeg(picture);
  std::vector<std::uint8_t> truncated(baseline.begin(), baseline.begin() + baseline.size() / 2);
  std::vector<std::uint8_t> bomb = EncodeJpeg(Pattern(16, 16));
  bool ok = RewriteFrameSize(bomb, 30000, 30000);

  ok = WriteBytes(folder + "baseline.jpg", baseline) && ok;
  ok = WriteJpegFile(folder + "progressive.jpg", picture, progressive) && ok;
  ok = WriteJpegFile(folder + "grey.jpg", picture, grey) && ok;
  ok = WriteJpegFile(folder + "cmyk.jpg", picture, cmyk) && ok;
  ok = WriteJpegFile(folder + "restarts.jpg", Pattern(48, 64), restarts) && ok;
  ok = WriteJpegFile(folder + "wide.jpg", Pattern(200, 3)) && ok;
  ok = WriteBytes(folder + "truncated.jpg", truncated) && ok;
  ok = WriteBytes(folder + "empty.jpg", {}) && ok;
  ok = WriteBytes(folder + "bomb.jpg", bomb) && ok;
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write the seed pictures into %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
