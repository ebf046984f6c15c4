// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// CLOCK_MONOTONIC in nanoseconds: one clock for every process of a benchmark,
// so that a time taken in one process can be compared with one taken in another.

#include <ctime>

inline long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
