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

// Decoded pixels take plain pages, all mapped by one call before the decoder
// writes. Measured for the first drawing of a 12 MP photo (48 MB) on a shared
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
BigBlock PixelBlock(std::size_t size) {
  const std::size_t length = RoundedUp(size, kPage);
  void* raw = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) {
    return BigBlock();
  }
  auto* block = static_cast<unsigned char*>(raw);
  Populate(block, length);
  return Counted(block, length, size);
}

// A file's bytes take huge pages, mapped at once: at start-up, reading the 18
// files of 12 MP photos into them measured cheapest (58-63 ms from exec to the
// first paint, against 81 ms with plain pages mapped at once).
BigBlock FileBlock(std::size_t size) {
  // A tail of half a huge page or more takes a whole one: faulting in hundreds
  // of small pages one by one costs more than clearing the unused rest, which
  // is never more than a megabyte.
  const std::size_t tail = size % kHugePage;
  const std::size_t length =
      tail >= kHugePage / 2 ? RoundedUp(size, kHugePage) : RoundedUp(size, kPage);
  const std::size_t span = length + kHugePage;
  void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) {
    return BigBlock();
  }
  // Only the aligned part is kept.
  const auto first = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t start = RoundedUp(first, kHugePage);
  if (start > first) {
    ::munmap(raw, start - first);
  }
  if (first + span > start + length) {
    ::munmap(reinterpret_cast<void*>(start + length), first + span - (start + length));
  }
  auto* block = reinterpret_cast<unsigned char*>(start);
  // A hint: refused, the pages stay small.
  ::madvise(block, length, MADV_HUGEPAGE);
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
  return use == BlockUse::Pixels ? PixelBlock(size) : FileBlock(size);
}

std::size_t BigBlocksHeld() {
  return held;
}
