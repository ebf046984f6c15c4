// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/big_block.h"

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
// call before they are filled.
//
// Pixels: measured for the first drawing of a 12 MP photo (48 MB) on a shared
// 15-core virtual machine, in three interleaved rounds; the game under Xvfb and
// openbox from the press to the face on screen, min / median / max of 20 fresh
// starts, and in the bench driver, median of 9 fresh processes:
//   plain pages, mapped at once            69-76 /  85-92 /  92-112 ms;  73-85 ms
//   plain pages, faulted in by the writes  72-84 /  86-97 / 102-119 ms;  71-93 ms
//   plain pages, mapped a batch ahead      83-93 / 101-110 / 113-136 ms; 83-105 ms
//   huge pages, mapped at once             50-59 /  63-71 / 229-236 ms;  54-60 ms
//   huge pages, faulted in by the writes   53-57 /  71-80 / 238-263 ms;  59-65 ms
// Huge pages win the median, but every round had first flips of 200-280 ms
// (likely huge pages that the virtual machine had handed back to its host and
// must fetch again). Plain pages mapped at once keep every flip near the
// median. Their price is in later drawings, which miss the TLB more often: a
// full repaint at 4K takes 20-40 % longer than from huge pages (about 1.5 ms),
// the face of a 48 MP image up to about 10 %.
//
// File bytes: from exec to the first paint of 18 files of 12 MP photos (67 MB),
// in the bench driver, median of 5 fresh processes each: 107-108 ms with huge
// pages against 57-60 ms with plain pages when each start comes 3 s after the
// last, so that freed huge pages have gone back to the virtual machine's host,
// as they have when a player starts the game (the least work, 57-63 ms); 66 ms
// against 57 ms started back to back.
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
