// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one Qt application object of the process.

// The line on standard error when no window can be shown.
extern const char* const kNoGraphicalSession;

// Creates the application object, reading no arguments, unless one exists already.
// Everything that draws text or opens a window needs it. When Qt finds no
// display to connect to (no DISPLAY or WAYLAND_DISPLAY, or none that answers,
// on the platform QT_QPA_PLATFORM names or Qt's default one), prints
// kNoGraphicalSession and ends the process with kExitNoGraphicalSession.
void EnsureQtApplication();
