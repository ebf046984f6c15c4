// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The one Qt application object of the process.

// The line on standard error when neither DISPLAY nor WAYLAND_DISPLAY names a
// graphical session.
extern const char* const kNoGraphicalSession;

// The line on standard error when the session they name cannot be opened, with
// the variables that name it, e.g. "(DISPLAY=:1)".
std::string SessionNotOpened();

// Creates the application object, reading no arguments, unless one exists already.
// Everything that draws text or opens a window needs it. When Qt cannot start
// its platform (QT_QPA_PLATFORM's or Qt's default one) the process ends with
// kExitNoGraphicalSession: with kNoGraphicalSession when no session is named, otherwise
// with what Qt said while it tried, followed by SessionNotOpened().
void EnsureQtApplication();
