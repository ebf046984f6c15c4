// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A memory budget set by a test, in place of the one the user gives.

#include <cstdint>
#include <optional>

// Expects no other thread to read the environment meanwhile. Changes
// ZWIKKO_MEMORY_BUDGET to bytes; nullopt puts back what it held before the
// first setting.
void SetMemoryBudget(std::optional<std::uint64_t> bytes);
