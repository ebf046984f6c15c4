// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's exit codes, the same for the start-up and the platform.

// The game ended, also after an error box; or --help or --version answered.
constexpr int kExitDone = 0;
// No graphical session to show the window on.
constexpr int kExitNoGraphicalSession = 1;
// An answer (--help, --version) could not be written on standard output.
constexpr int kExitWriteError = 1;
// Wrong arguments: the usage message went to standard error.
constexpr int kExitUsage = 2;
