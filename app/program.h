// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program: answers --help and --version on standard output (kExitDone,
// or kExitWriteError with the reason on standard error when it cannot be written),
// wrong arguments with the usage message on standard error (kExitUsage), and
// otherwise plays, from the folder given, with RunStartUp (kExitDone; the
// platform ends the process with kExitNoGraphicalSession when no graphical
// session can be opened to show the window on).
int RunProgram(int argc, char** argv);
