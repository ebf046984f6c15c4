// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Installs another calendar clock, so that a deal can be replayed.

#include "game/time_source.h"

#include <cstdint>

// The clock the deal is seeded from from now on; null puts the system clock back.
void SetTimeSource(TimeSource source);
// Puts the system clock back.
void ResetTimeSource();

// While it lives, the deal is seeded from the seconds it was last set to
// instead of the system clock; at its end the system clock is back.
class FixedClock {
public:
  explicit FixedClock(std::int64_t seconds = 0) {
    Set(seconds);
    SetTimeSource(Read);
  }
  ~FixedClock() { ResetTimeSource(); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  void Set(std::int64_t seconds) { seconds_ = seconds; }
  std::int64_t Seconds() const { return seconds_; }

private:
  static std::int64_t Read() { return seconds_; }
  static inline std::int64_t seconds_ = 0;
};
