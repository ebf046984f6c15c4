// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/setup.h"

#include <atomic>
#include <functional>

// The way from the menu: the desktop's folder dialog, a progress dialog while
// the copies are made, the deck's entry installed and the game started on it.
// Problems are shown in a message box. Returns the exit code when no game was
// started (0 when the dialog was closed without a choice).
int ChooseAndPlay(int argc, char** argv);

// The work of a start, told how far it got and whether to stop.
using StartWork = std::function<StartPlan(const DealProgress&, const std::atomic<bool>*)>;

// Runs work on a thread of its own, with stop as its stop flag. When it takes
// longer than half a second and a graphical session is there, a progress
// window shows it (its Cancel raises stop); the window is gone before this
// returns.
StartPlan PrepareWithWindow(int argc, char** argv, const StartWork& work, std::atomic<bool>& stop);

// The same inside a running QApplication.
StartPlan PrepareInWindow(const StartWork& work, std::atomic<bool>& stop);

// Shows a warning with its details in a message box of its own, when a
// graphical session is there; a start from the desktop's menu has no terminal.
void WarnInWindow(int argc, char** argv, const std::string& text,
                  const std::vector<std::string>& details);
