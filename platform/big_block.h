// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Memory blocks for pictures: file data and decoded pixels, and the room the
// machine still has for them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

// What the room for pictures is made of; a missing value sets no bound.
struct MemoryFacts {
  std::optional<std::uint64_t> Available;    // the kernel's MemAvailable
  std::optional<std::uint64_t> AddressLimit; // RLIMIT_AS, when one is set
  std::uint64_t AddressUsed = 0;             // the process's address space now
  std::optional<std::uint64_t> Budget;       // ZWIKKO_MEMORY_BUDGET or SetMemoryBudget
  std::uint64_t Held = 0;                    // BigBlocksHeld
};

// Kept free of MemAvailable for the rest of the program and the desktop.
constexpr std::uint64_t kMemoryMargin = std::uint64_t{256} << 20;
// Kept free below RLIMIT_AS for the libraries' own allocations.
constexpr std::uint64_t kAddressMargin = std::uint64_t{64} << 20;

// The most a new block may take: MemAvailable less kMemoryMargin, the address
// space left below RLIMIT_AS less kAddressMargin, and the budget less what the
// big blocks hold, whichever is least.
std::uint64_t MemoryRoom(const MemoryFacts& facts);

// The facts as the machine reports them now.
MemoryFacts CurrentMemoryFacts();

// True when bytes more fit in MemoryRoom(CurrentMemoryFacts()).
bool FitsInMemory(std::uint64_t bytes);

// The budget for all big blocks together, in place of ZWIKKO_MEMORY_BUDGET;
// nullopt goes back to the variable.
void SetMemoryBudget(std::optional<std::uint64_t> bytes);

// A budget as ZWIKKO_MEMORY_BUDGET writes it: decimal bytes with an optional
// K, M or G (powers of 1024); nullopt for anything else.
std::optional<std::uint64_t> ParseMemoryBudget(const std::string& text);

// The MemAvailable line of /proc/meminfo text, in bytes.
std::optional<std::uint64_t> ParseMemAvailable(const std::string& meminfo);
