// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/testing/memory_budget_testing.h"

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kVariable = "ZWIKKO_MEMORY_BUDGET";

// While a budget is set: the variable as it was before (nullopt when unset).
std::optional<std::optional<std::string>> before;

} // namespace

void SetMemoryBudget(std::optional<std::uint64_t> bytes) {
  if (bytes) {
    if (!before) {
      const char* text = std::getenv(kVariable);
      before = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    }
    setenv(kVariable, std::to_string(*bytes).c_str(), 1);
    return;
  }
  if (before) {
    if (*before) {
      setenv(kVariable, (*before)->c_str(), 1);
    } else {
      unsetenv(kVariable);
    }
    before.reset();
  }
}
