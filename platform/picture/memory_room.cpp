// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/memory_room.h"

#include "platform/picture/big_block.h"
#include "platform/picture/memory_budget.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::string ReadSmallFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace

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
  facts.Budget = CurrentMemoryBudget();
  facts.Held = BigBlocksHeld();
  return facts;
}

bool FitsInMemory(std::uint64_t bytes) {
  return bytes <= MemoryRoom(CurrentMemoryFacts());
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
