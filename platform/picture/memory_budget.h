// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The budget for all big blocks together: ZWIKKO_MEMORY_BUDGET.

#include <cstdint>
#include <optional>
#include <string>

// The budget now: ZWIKKO_MEMORY_BUDGET as ParseMemoryBudget reads it, read
// afresh at each call; nullopt for none.
std::optional<std::uint64_t> CurrentMemoryBudget();

// A budget as ZWIKKO_MEMORY_BUDGET writes it: decimal bytes with an optional
// K, M or G (powers of 1024); nullopt for anything else.
std::optional<std::uint64_t> ParseMemoryBudget(const std::string& text);
