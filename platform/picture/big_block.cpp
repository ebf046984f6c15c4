// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/big_block.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;

std::atomic<std::size_t> held{0};

// value rounded up to a whole multiple of unit.
constexpr std::uintptr_t RoundedUp(std::uintptr_t value, std::size_t unit) {
  return (value + unit - 1) / unit * unit;
}

BigBlock Counted(unsigned char* block, std::size_t mappedLength, std::size_t size) {
  if (block != nullptr) {
    held += size;
  }
  return BigBlock(block, BigBlockDeleter{mappedLength, size});
}

// Maps all pages of the block at once, in one call instead of one fault per
// page. Refused (an older kernel), the pages come one fault at a time.
void Populate(unsigned char* block, std::size_t length) {
#ifdef MADV_POPULATE_WRITE
  ::madvise(block, length, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)length;
#endif
}

// Both a file's bytes and decoded pixels take plain pages, all mapped by one
// call before they are filled: of the ways measured (docs/picture_blocks.md)
// the one that keeps every first flip near its median and starts cheapest
// from cold memory, as a player starts the game. Later drawings from plain
// pages miss the TLB more often.
BigBlock MappedBlock(std::size_t size) {
  const std::size_t length = RoundedUp(size, kPage);
  void* raw = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) {
    return BigBlock();
  }
  auto* block = static_cast<unsigned char*>(raw);
  Populate(block, length);
  return Counted(block, length, size);
}

} // namespace

void BigBlockDeleter::operator()(unsigned char* block) const {
  held -= Size;
  if (MappedLength == 0) {
    delete[] block;
  } else {
    ::munmap(block, MappedLength);
  }
}

BigBlock AllocateBigBlock(std::size_t size, BlockUse use) {
  if (size < kHugePage) {
    return Counted(new (std::nothrow) unsigned char[std::max<std::size_t>(size, 1)], 0, size);
  }
  (void)use;
  return MappedBlock(size);
}

std::size_t BigBlocksHeld() {
  return held;
}
