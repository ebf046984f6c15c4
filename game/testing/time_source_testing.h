// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Installs another calendar clock, so that a deal can be replayed.

#include "game/time_source.h"

// The clock the deal is seeded from from now on; null puts the system clock back.
void SetTimeSource(TimeSource source);
// Puts the system clock back.
void ResetTimeSource();
