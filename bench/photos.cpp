// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/photos.h"

#include "bench/jpeg_fixtures.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Bump when the content changes, so that cached files are made again.
constexpr int GeneratorVersion = 1;

std::uint32_t NextRandom(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// One colour channel along one axis: two slow waves, as light falls over a scene.
std::vector<int> Gradient(int length, std::uint32_t& state, int amplitude) {
  const double phase1 = (NextRandom(state) % 628) / 100.0;
  const double phase2 = (NextRandom(state) % 628) / 100.0;
  const double cycles = 1.0 + NextRandom(state) % 3;
  std::vector<int> values(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / length * 6.2832;
    values[i] = static_cast<int>(amplitude * (0.6 * std::sin(cycles * t + phase1) +
                                              0.4 * std::sin(3.1 * cycles * t + phase2)));
  }
  return values;
}

std::uint8_t Clamp(int value) {
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Gradients per channel and axis, a fine texture that varies with position,
// and per-pixel grain.
RgbImage MakePhoto(const PhotoRecipe& recipe) {
  std::uint32_t state = 2463534242u + 7919u * static_cast<std::uint32_t>(recipe.Seed);
  std::vector<int> columns[3], rows[3];
  int base[3];
  for (int c = 0; c < 3; ++c) {
    columns[c] = Gradient(recipe.Width, state, 60);
    rows[c] = Gradient(recipe.Height, state, 50);
    base[c] = 70 + static_cast<int>(NextRandom(state) % 110);
  }
  std::vector<int> texture = Gradient(256, state, 14);
  RgbImage image(recipe.Width, recipe.Height);
  std::uint8_t* pixel = image.Pixels.data();
  for (int y = 0; y < recipe.Height; ++y) {
    for (int x = 0; x < recipe.Width; ++x, pixel += 3) {
      const std::uint32_t noise = NextRandom(state);
      const int grain = static_cast<int>(noise & 15) - 8;
      const int weave = texture[((x * 5 + (y * 3 ^ x)) >> 1) & 255];
      for (int c = 0; c < 3; ++c) {
        const int jitter = static_cast<int>((noise >> (8 + 4 * c)) & 7) - 4;
        pixel[c] = Clamp(base[c] + columns[c][x] + rows[c][y] + weave + grain + jitter);
      }
    }
  }
  return image;
}

// The file's bytes for recipe.
std::vector<std::uint8_t> PhotoBytes(const PhotoRecipe& recipe) {
  JpegOptions options;
  options.Quality = 92;
  options.Progressive = recipe.Progressive;
  switch (recipe.Form) {
  case PhotoForm::Plain:
    return EncodeJpeg(MakePhoto(recipe), options);
  case PhotoForm::ExifOrientation6: {
    std::vector<std::uint8_t> bytes = EncodeJpeg(MakePhoto(recipe), options);
    AddExifOrientation(bytes, 6);
    return bytes;
  }
  case PhotoForm::TurnedUpright:
    return EncodeJpeg(TurnedClockwise(MakePhoto(recipe)), options);
  case PhotoForm::EmptyScans: {
    options.Progressive = true;
    std::vector<std::uint8_t> bytes =
        EncodeJpeg(RgbImage(recipe.Width, recipe.Height, 96, 128, 160), options);
    // Component 3 is subsampled 2 x 2.
    const int blocks = ((recipe.Width + 1) / 2 + 7) / 8 * (((recipe.Height + 1) / 2 + 7) / 8);
    AddEmptyScans(bytes, blocks, recipe.ExtraScans);
    return bytes;
  }
  }
  return {};
}

// A part of a file name for the form.
std::string FormName(const PhotoRecipe& recipe) {
  switch (recipe.Form) {
  case PhotoForm::Plain:
    return "";
  case PhotoForm::ExifOrientation6:
    return "-exif6";
  case PhotoForm::TurnedUpright:
    return "-upright";
  case PhotoForm::EmptyScans:
    return "-flat-" + std::to_string(recipe.ExtraScans) + "-empty-scans";
  }
  return "";
}

} // namespace

RgbImage TurnedClockwise(const RgbImage& image) {
  RgbImage turned(image.Height, image.Width);
  for (int y = 0; y < turned.Height; ++y) {
    for (int x = 0; x < turned.Width; ++x) {
      const std::uint8_t* from =
          &image.Pixels[(static_cast<std::size_t>(image.Height - 1 - x) * image.Width + y) * 3];
      turned.Set(x, y, from[0], from[1], from[2]);
    }
  }
  return turned;
}

PhotoRecipe DeckPhoto(int k) {
  const bool portrait = k % 3 == 2;
  return PhotoRecipe{portrait ? 3000 : 4000, portrait ? 4000 : 3000, k % 2 == 1, 100 + k};
}

std::string PhotoCacheFolder() {
  return ZWIKKO_BENCH_PHOTOS;
}

std::string PhotoFile(const std::string& folder, const PhotoRecipe& recipe) {
  std::filesystem::create_directories(folder);
  const std::string name =
      "photo-" + std::to_string(recipe.Width) + "x" + std::to_string(recipe.Height) +
      (recipe.Progressive ? "-progressive" : "-baseline") + "-" + std::to_string(recipe.Seed) +
      FormName(recipe) + "-v" + std::to_string(GeneratorVersion);
  const std::string path = folder + "/" + name + ".jpg";
  if (std::filesystem::exists(path)) {
    return path;
  }
  // Written under another name first, so that an interrupted run leaves no half file.
  const std::string partial = folder + "/" + name + ".part";
  if (!WriteBytes(partial, PhotoBytes(recipe))) {
    throw std::runtime_error("cannot write " + partial);
  }
  std::filesystem::rename(partial, path);
  return path;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  std::vector<std::uint8_t> data(error ? 0 : size);
  if (!in || error || !in.read(reinterpret_cast<char*>(data.data()), std::streamsize(size))) {
    throw std::runtime_error("cannot read " + path);
  }
  return data;
}
