// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Photo-like JPEG files of our own making for the benchmarks: smooth gradients
// with texture and grain, so that the files have the size of real photos.
// Each is written once into a cache folder and reused by later runs.

#include "tools/jpeg_writer.h"

#include <cstdint>
#include <string>
#include <vector>

// How the picture made from a recipe is stored.
enum class PhotoForm {
  Plain,
  // Stored as made, with an Exif orientation of 6: a viewer turns it a
  // quarter clockwise, to Height x Width.
  ExifOrientation6,
  // Turned a quarter clockwise and stored so, without Exif: the picture that a
  // viewer shows for ExifOrientation6.
  TurnedUpright,
  // One flat colour, progressive, its own scans followed by ExtraScans scans
  // that add nothing to the image.
  EmptyScans,
};

struct PhotoRecipe {
  int Width;
  int Height;
  bool Progressive;
  int Seed; // a different seed gives a different picture
  PhotoForm Form = PhotoForm::Plain;
  int ExtraScans = 0; // EmptyScans only
};

// Picture k (0..17) of the deck of 12-megapixel photos: landscape and portrait,
// baseline and progressive.
PhotoRecipe DeckPhoto(int k);

// The folder the build set aside for the generated photos.
std::string PhotoCacheFolder();

// Expects folder to exist or to be creatable. Returns the path of the photo's
// file in folder, writing it first when it is missing. Throws std::runtime_error.
std::string PhotoFile(const std::string& folder, const PhotoRecipe& recipe);

// image turned a quarter clockwise: its bottom-left corner becomes the top-left one.
RgbImage TurnedClockwise(const RgbImage& image);

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
