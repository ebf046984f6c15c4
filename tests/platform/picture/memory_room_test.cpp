// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/big_block.h"
#include "platform/picture/memory_budget.h"
#include "platform/picture/memory_room.h"
#include "platform/picture/testing/memory_budget_testing.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t MiB = std::uint64_t{1} << 20;
constexpr std::optional<std::uint64_t> None;

MemoryFacts Facts(std::optional<std::uint64_t> available, std::optional<std::uint64_t> limit,
                  std::uint64_t used, std::optional<std::uint64_t> budget, std::uint64_t held) {
  MemoryFacts facts;
  facts.Available = available;
  facts.AddressLimit = limit;
  facts.AddressUsed = used;
  facts.Budget = budget;
  facts.Held = held;
  return facts;
}

TEST(MemoryRoomTest, TheLeastOfMemoryAddressSpaceAndBudgetLessTheirMargins) {
  const struct {
    const char* name;
    MemoryFacts facts;
    std::uint64_t room;
  } cases[] = {
      {"nothing known", Facts(None, None, 0, None, 0), UINT64_MAX},
      {"available memory less the margin", Facts(4096 * MiB, None, 0, None, 0), 3840 * MiB},
      {"one byte above the margin", Facts(256 * MiB + 1, None, 0, None, 0), 1},
      {"less available than the margin", Facts(100 * MiB, None, 0, None, 0), 0},
      {"address space left less its margin", Facts(4096 * MiB, 1024 * MiB, 600 * MiB, None, 0),
       360 * MiB},
      {"one byte above the address margin", Facts(None, 1024 * MiB, 960 * MiB - 1, None, 0), 1},
      {"address space used up", Facts(None, 1024 * MiB, 2048 * MiB, None, 0), 0},
      {"budget less what the blocks hold", Facts(4096 * MiB, None, 0, 300 * MiB, 100 * MiB),
       200 * MiB},
      {"budget spent", Facts(None, None, 0, 300 * MiB, 301 * MiB), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MemoryRoom(c.facts), c.room);
  }
}

TEST(MemoryRoomTest, BudgetCountsTheBlocksAliveNow) {
  const std::size_t before = BigBlocksHeld();
  SetMemoryBudget(before + 8 * MiB);
  EXPECT_TRUE(FitsInMemory(8 * MiB));
  {
    BigBlock block = AllocateBigBlock(6 * MiB, BlockUse::Pixels);
    ASSERT_TRUE(block);
    EXPECT_EQ(BigBlocksHeld(), before + 6 * MiB);
    EXPECT_FALSE(FitsInMemory(3 * MiB));
    EXPECT_TRUE(FitsInMemory(2 * MiB));
  }
  EXPECT_EQ(BigBlocksHeld(), before);
  EXPECT_TRUE(FitsInMemory(8 * MiB));
  SetMemoryBudget(std::nullopt);
}

TEST(MemoryRoomTest, ReadsMemAvailableAsTheKernelWritesIt) {
  EXPECT_EQ(ParseMemAvailable("MemTotal:       24000000 kB\nMemFree:          100 kB\n"
                              "MemAvailable:   12000000 kB\nBuffers: 5 kB\n"),
            std::uint64_t{12000000} * 1024);
  EXPECT_EQ(ParseMemAvailable("MemTotal: 1 kB\n"), std::nullopt);
}

} // namespace
