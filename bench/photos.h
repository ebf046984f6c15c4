#pragma once

// Photo-like JPEG files of our own making for the benchmarks: smooth gradients
// with texture and grain, so that the files have the size of real photos.
// Each is written once into a cache folder and reused by later runs.

#include <cstdint>
#include <string>
#include <vector>

struct PhotoRecipe {
  int Width;
  int Height;
  bool Progressive;
  int Seed; // a different seed gives a different picture
};

// Picture k (0..17) of the deck of 12-megapixel photos: landscape and portrait,
// baseline and progressive.
PhotoRecipe DeckPhoto(int k);

// The folder the build set aside for the generated photos.
std::string PhotoCacheFolder();

// Expects folder to exist or to be creatable. Returns the path of the photo's
// file in folder, writing it first when it is missing. Throws std::runtime_error.
std::string PhotoFile(const std::string& folder, const PhotoRecipe& recipe);

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
