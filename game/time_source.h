// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The calendar clock the deal is seeded from.

#include <cstdint>

// Tells the calendar time in whole seconds.
using TimeSource = std::int64_t (*)();

// The system clock.
std::int64_t SystemSeconds();

// The clock SeedRandom reads: SystemSeconds unless game/testing/ installs another.
extern TimeSource CurrentTimeSource;
