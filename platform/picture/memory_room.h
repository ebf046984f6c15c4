// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The room the machine still has for pictures, from what it reports, the
// budget and what the big blocks hold.

#include <cstdint>
#include <optional>
#include <string>

// What the room for pictures is made of; a missing value sets no bound.
struct MemoryFacts {
  std::optional<std::uint64_t> Available;    // the kernel's MemAvailable
  std::optional<std::uint64_t> AddressLimit; // RLIMIT_AS, when one is set
  std::uint64_t AddressUsed = 0;             // the process's address space now
  std::optional<std::uint64_t> Budget;       // CurrentMemoryBudget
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

// The MemAvailable line of /proc/meminfo text, in bytes.
std::optional<std::uint64_t> ParseMemAvailable(const std::string& meminfo);
