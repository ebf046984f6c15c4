// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/big_block.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

std::atomic<std::size_t> held{0};

BigBlock Counted(unsigned char* block, std::size_t mappedLength, std::size_t size) {
  if (block != nullptr) {
    held += size;
  }
  return BigBlock(block, BigBlockDeleter{mappedLength, size});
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

BigBlock AllocateBigBlock(std::size_t size) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  constexpr std::size_t kPage = 4096;
  if (size < kHugePage) {
    return Counted(new (std::nothrow) unsigned char[std::max<std::size_t>(size, 1)], 0, size);
  }
  // A tail of half a huge page or more takes a whole one: faulting in hundreds
  // of small pages one by one costs more than clearing the unused rest, which
  // is never more than a megabyte.
  const std::size_t tail = size % kHugePage;
  const std::size_t length =
      tail >= kHugePage / 2 ? size - tail + kHugePage : (size + kPage - 1) / kPage * kPage;
  const std::size_t span = length + kHugePage;
  void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) {
    return BigBlock();
  }
  // Only the aligned part is kept.
  const auto first = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t start = (first + kHugePage - 1) / kHugePage * kHugePage;
  if (start > first) {
    ::munmap(raw, start - first);
  }
  if (first + span > start + length) {
    ::munmap(reinterpret_cast<void*>(start + length), first + span - (start + length));
  }
  auto* block = reinterpret_cast<unsigned char*>(start);
  // Hints both: refused, the pages stay small or come one fault at a time.
  ::madvise(block, length, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  // The block is filled whole right away: one call maps all its pages.
  ::madvise(block, length, MADV_POPULATE_WRITE);
#endif
  return Counted(block, length, size);
}

std::size_t BigBlocksHeld() {
  return held;
}
