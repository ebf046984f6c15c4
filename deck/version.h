// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writes the game's version text to standard output, its first line naming
// program instead of the game. Returns the exit code: the game's, or 1 when
// the game cannot be found or run.
int PrintVersion(const char* program);
