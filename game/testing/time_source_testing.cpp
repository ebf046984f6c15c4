// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/testing/time_source_testing.h"

void SetTimeSource(TimeSource source) {
  CurrentTimeSource = source ? source : SystemSeconds;
}

void ResetTimeSource() {
  CurrentTimeSource = SystemSeconds;
}
