// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/conversions.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

namespace {

TEST(IntToStrTest, WritesDecimalWithSign) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},
      {7, "7"},
      {18, "18"},
      {-1, "-1"},
      {-2147483648LL, "-2147483648"},
      {INT64_MIN, "-9223372036854775808"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(IntToStr(value), text);
  }
}

} // namespace
