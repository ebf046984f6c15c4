// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/huge_pages.h"

#include <algorithm>
#include <new>
#include <sys/mman.h>

std::shared_ptr<std::uint8_t[]> AllocateHugePages(std::size_t size) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const std::size_t length =
      (std::max<std::size_t>(size, 1) + kHugePage - 1) / kHugePage * kHugePage;
  const std::size_t span = length + kHugePage;
  void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) {
    throw std::bad_alloc();
  }
  const auto first = reinterpret_cast<std::uintptr_t>(raw);
  auto* block = reinterpret_cast<std::uint8_t*>((first + kHugePage - 1) / kHugePage * kHugePage);
  ::madvise(block, length, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  if (::madvise(block, length, MADV_POPULATE_WRITE) != 0)
#endif
  {
    for (std::size_t at = 0; at < length; at += 4096) {
      block[at] = 0;
    }
  }
  // The whole span goes back at once, its unaligned head and tail included.
  return std::shared_ptr<std::uint8_t[]>(block,
                                         [raw, span](std::uint8_t*) { ::munmap(raw, span); });
}
