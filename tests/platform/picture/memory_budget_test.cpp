// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/memory_budget.h"
#include "platform/picture/testing/memory_budget_testing.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

TEST(MemoryBudgetTest, ReadsTheBudgetAsWritten) {
  EXPECT_EQ(ParseMemoryBudget("123"), 123u);
  EXPECT_EQ(ParseMemoryBudget("64K"), 64u << 10);
  EXPECT_EQ(ParseMemoryBudget("300m"), 300 * MiB);
  EXPECT_EQ(ParseMemoryBudget("2G"), 2048 * MiB);
  for (const char* bad : {"", "M", "12MB", "-5", "1.5G", "99999999999999999999", "17179869184G"}) {
    EXPECT_EQ(ParseMemoryBudget(bad), std::nullopt) << bad;
  }
}

TEST(MemoryBudgetTest, ASetBudgetStandsInForTheVariableUntilItIsTakenBack) {
  ASSERT_EQ(setenv("ZWIKKO_MEMORY_BUDGET", "40M", 1), 0);
  EXPECT_EQ(CurrentMemoryBudget(), 40 * MiB);
  SetMemoryBudget(7 * MiB);
  EXPECT_EQ(CurrentMemoryBudget(), 7 * MiB);
  SetMemoryBudget(std::nullopt);
  EXPECT_EQ(CurrentMemoryBudget(), 40 * MiB);
  ASSERT_EQ(unsetenv("ZWIKKO_MEMORY_BUDGET"), 0);
  EXPECT_EQ(CurrentMemoryBudget(), std::nullopt);
}

} // namespace
