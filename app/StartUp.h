// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/options.h"

// The start-up routine: the one window, played as options ask, then runLoop (the
// message loop), and the error box for anything that escapes them. Returns kExitDone; the platform
// ends the process itself when there is no graphical session.
int RunStartUp(const PlayOptions& options, void (*runLoop)());

// The program's message loop: Application->Run().
void RunMessageLoop();
