// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/memory_budget.h"

#include <cstdlib>

std::optional<std::uint64_t> CurrentMemoryBudget() {
  const char* text = std::getenv("ZWIKKO_MEMORY_BUDGET");
  return text != nullptr ? ParseMemoryBudget(text) : std::nullopt;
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
