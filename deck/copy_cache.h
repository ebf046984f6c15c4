// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/copy.h"
#include "deck/descriptor.h"
#include "deck/photo_index.h"

#include <cstdint>
#include <string>
#include <vector>

// A deck's folder of card-ready copies, keyed by the photo's identity (so a
// renamed file or folder keeps its copy), with what is known of each: the
// copy's size and look, or the decoder's verdict on the photo's own data.
// Nothing else is ever remembered: a copy that failed for want of memory or
// disk space is simply not there.

struct CacheRecord {
  PhotoId Photo;
  enum class State : std::uint8_t { Copied, Refused } Now = State::Copied;
  Refusal Why = Refusal::None; // for Refused
  std::int32_t Width = 0, Height = 0;
  std::int64_t CopyBytes = 0; // the copy file's size, for Copied
  std::int64_t LastUsed = 0;  // a counter that grows with every start
  Likeness Seen;
};

// At most this many copies, and of this many bytes, stay in a deck's cache;
// the ones used longest ago go first.
constexpr std::size_t MaxCachedCopies = 1000;
constexpr std::int64_t MaxCachedBytes = 200ll << 20;
// At most this many verdicts are kept.
constexpr std::size_t MaxVerdicts = 20000;

class CopyCache {
public:
  // Expects folder to exist or be creatable. Takes the folder's lock (one run
  // at a time works in it) and reads its records; none if unreadable.
  explicit CopyCache(const std::string& folder);

  const std::string& Folder() const { return folder_; }
  // The record of photo, or null.
  const CacheRecord* Find(const PhotoId& photo) const;
  // Where the copy of photo lies (whether made or not).
  std::string CopyPath(const PhotoId& photo) const;
  // Expects a Copied record. True when its file is there, of its recorded size,
  // and a whole JPEG from its start marker to its end marker.
  bool CopyIsWhole(const CacheRecord& record) const;
  // Changes the records: puts record in place of any of the same photo,
  // marked as used by this start.
  void Remember(CacheRecord record);
  // Changes the records: drops the one of photo, and its copy.
  void Forget(const PhotoId& photo);
  // Changes the folder: prunes it to the bounds above, oldest first, removes
  // every file that no record names (temporary files of a run cut short, copies
  // of an older format) and writes the records. Returns 0 or the errno.
  int Save();

private:
  std::string folder_;
  Descriptor lock_;
  std::vector<CacheRecord> records_;
  std::int64_t now_ = 1;
};

// True when the file open at fd is a whole JPEG of size bytes: it starts with
// the JPEG start marker and ends with the end marker.
bool IsWholeJpeg(int fd, std::int64_t size);
