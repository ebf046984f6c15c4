// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Numbers as text.

#include <cstdint>
#include <string>

// The decimal digits of value, with a leading "-" when it is negative.
inline std::string IntToStr(std::int64_t value) {
  return std::to_string(value);
}
