// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/likeness.h"

#include <cstdint>
#include <string>
#include <vector>

// The card-ready copy of a photo: decoded by libvips (told by content: JPEG,
// HEIC/HEIF, AVIF, PNG, WebP, TIFF, JPEG XL), shrunk while loading where the
// format allows, turned upright by its Exif orientation, converted to sRGB
// through its embedded colour profile, scaled so that its long side is at most
// CopyLongSide, and saved as a baseline JPEG.

constexpr int CopyLongSide = 1024;
// Photos of more pixels than this (by their header) are refused before any
// decoding: a header can claim far more than memory holds.
constexpr std::int64_t MaxPhotoPixels = 200'000'000;

// Why a file gives no copy.
enum class Refusal { None, Empty, NotAPhoto, TooLarge, Damaged };

struct CopyResult {
  bool Made = false;
  Refusal Why = Refusal::None;     // when !Made
  std::vector<unsigned char> Jpeg; // the copy (when Made)
  Likeness Seen;
  // The size the header claims (for TooLarge), else the copy's.
  int Width = 0, Height = 0;
};

// Why, in the user's language: "damaged or incomplete", "too large (…)".
std::string Explain(Refusal why, int width, int height);

// Once per process, before any copy is made and any thread starts: starts
// libvips with only the photo loaders above enabled, no operation cache, one
// thread per copy and its warnings counted, not printed; and bounds the heap's
// arenas.
void StartImageLibrary(const char* program);

// The warnings libvips gave since it started.
int ImageLibraryWarnings();

// The copy of the photo in the file at path, or of the bytes given. A photo
// counts only when it decoded completely: a damaged, cut-off or oversized one
// gives Made == false and a reason.
CopyResult MakeCopy(const std::string& path);
CopyResult MakeCopyOfBytes(const void* data, std::size_t size);
