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

// What a block is for; each is mapped the way that measured best for it (today
// the same way for both).
enum class BlockUse {
  FileBytes, // filled whole at once by read(), at start-up
  Pixels,    // filled row by row by the decoder, at a picture's first drawing
};

// Memory of size bytes for use, not cleared, its pages mapped at once (it is
// about to be filled whole); null when there is none. Below 2 MiB it comes from
// the heap; above, it is a mapping of its own of plain pages, rounded up to
// 4 KiB, for either use.
BigBlock AllocateBigBlock(std::size_t size, BlockUse use);

// The bytes of all big blocks alive now.
std::size_t BigBlocksHeld();
