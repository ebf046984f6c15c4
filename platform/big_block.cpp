// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/big_block.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::atomic<std::size_t> held{0};

// Set by SetMemoryBudget; unset, ZWIKKO_MEMORY_BUDGET decides.
std::optional<std::optional<std::uint64_t>> budgetOverride;

std::optional<std::uint64_t> BudgetFromEnvironment() {
  const char* text = std::getenv("ZWIKKO_MEMORY_BUDGET");
  return text != nullptr ? ParseMemoryBudget(text) : std::nullopt;
}

std::string ReadSmallFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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

std::uint64_t MemoryRoom(const MemoryFacts& facts) {
  auto less = [](std::uint64_t have, std::uint64_t keep) { return have > keep ? have - keep : 0; };
  std::uint64_t room = UINT64_MAX;
  if (facts.Available) {
    room = std::min(room, less(*facts.Available, kMemoryMargin));
  }
  if (facts.AddressLimit) {
    room = std::min(room, less(less(*facts.AddressLimit, facts.AddressUsed), kAddressMargin));
  }
  if (facts.Budget) {
    room = std::min(room, less(*facts.Budget, facts.Held));
  }
  return room;
}

MemoryFacts CurrentMemoryFacts() {
  MemoryFacts facts;
  facts.Available = ParseMemAvailable(ReadSmallFile("/proc/meminfo"));
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    facts.AddressLimit = limit.rlim_cur;
    std::uint64_t pages = 0;
    std::istringstream(ReadSmallFile("/proc/self/statm")) >> pages;
    facts.AddressUsed = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  }
  facts.Budget = budgetOverride ? *budgetOverride : BudgetFromEnvironment();
  facts.Held = held;
  return facts;
}

bool FitsInMemory(std::uint64_t bytes) {
  return bytes <= MemoryRoom(CurrentMemoryFacts());
}

void SetMemoryBudget(std::optional<std::uint64_t> bytes) {
  if (bytes) {
    budgetOverride = bytes;
  } else {
    budgetOverride.reset();
  }
}

std::optional<std::uint64_t> ParseMemoryBudget(const std::string& text) {
  std::size_t digits = 0;
  std::uint64_t value = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    const std::uint64_t digit = static_cast<std::uint64_t>(text[digits] - '0');
    if (value > (UINT64_MAX - digit) / 10) {
      return std::nullopt;
    }
    value = value * 10 + digit;
    ++digits;
  }
  if (digits == 0 || text.size() > digits + 1) {
    return std::nullopt;
  }
  int shift = 0;
  if (text.size() == digits + 1) {
    switch (text[digits]) {
    case 'K':
    case 'k':
      shift = 10;
      break;
    case 'M':
    case 'm':
      shift = 20;
      break;
    case 'G':
    case 'g':
      shift = 30;
      break;
    default:
      return std::nullopt;
    }
  }
  if (shift > 0 && value > (UINT64_MAX >> shift)) {
    return std::nullopt;
  }
  return value << shift;
}

std::optional<std::uint64_t> ParseMemAvailable(const std::string& meminfo) {
  std::istringstream lines(meminfo);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, unit;
    std::uint64_t value = 0;
    if (fields >> name >> value && name == "MemAvailable:") {
      fields >> unit;
      return unit == "kB" ? value * 1024 : value;
    }
  }
  return std::nullopt;
}
