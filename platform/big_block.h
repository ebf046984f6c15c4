// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Memory blocks for pictures: a file's bytes and decoded pixels, and the count
// of the bytes they hold.

#include <cstddef>
#include <memory>

// Returns a big block to the system, or a small one to the heap.
struct BigBlockDeleter {
  std::size_t MappedLength = 0; // 0 for a block from the heap
  std::size_t Size = 0;         // the bytes asked for, counted in BigBlocksHeld
  void operator()(unsigned char* block) const;
};
using BigBlock = std::unique_ptr<unsigned char[], BigBlockDeleter>;

// Memory for a picture's file data or pixels, not cleared; null when there is
// none. A block of 2 MiB or more is a mapping of its own that starts on a
// huge-page boundary, is marked for transparent huge pages and has its pages
// mapped at once (it is about to be filled whole): filling it then costs no page
// faults, and sampling a few pixels from each of many rows misses the TLB far
// less. The mapping ends with the bytes asked for, rounded up to 4 KiB, or to a
// whole huge page when the last one would be at least half used.
BigBlock AllocateBigBlock(std::size_t size);

// The bytes of all big blocks alive now.
std::size_t BigBlocksHeld();
