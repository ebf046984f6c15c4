// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/search.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a deck knows of its photo library between runs: the photos by name and
// identity, found by their first bytes; nothing decoded, nothing hashed.

// A photo file as it was when last seen: a copy made of it stays good while
// all four are unchanged, whatever the file is named now.
struct PhotoId {
  std::uint64_t Device = 0, Inode = 0;
  std::int64_t Size = 0, ModifiedNs = 0;
  bool operator==(const PhotoId&) const = default;
};

struct IndexedPhoto {
  std::string Relative; // to the deck's folder, bytes as the file system has them
  PhotoId Id;
};

struct PhotoIndex {
  std::string Folder; // absolute
  std::vector<IndexedPhoto> Photos;
};

// A file that is not used, and why.
struct IndexedOut {
  std::string Relative;
  enum class Why { NotAPhoto, Empty, Unreadable } Reason;
  int Error = 0; // errno, for Unreadable
};

struct IndexRun {
  PhotoIndex Index;
  std::vector<Skipped> Skips;
  std::vector<IndexedOut> Out;
  bool Stopped = false;
};

// Expects folder absolute and readable. Walks it (see SearchFolder) and reads
// the first bytes of every file found to tell photos from other files. Raising
// stop ends the walk early (Stopped).
IndexRun IndexFolder(const std::string& folder, bool flat, const std::atomic<bool>* stop);

// Changes the file at path: writes index there whole, or not at all. Returns
// 0 or the errno.
int SaveIndex(const std::string& path, const PhotoIndex& index);

// The index in the file at path; none if it is missing or not whole.
std::optional<PhotoIndex> LoadIndex(const std::string& path);
