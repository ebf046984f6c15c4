// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one Qt application object of the process.

// The desktop file id of the program's menu entry: Wayland's app_id.
extern const char* const kDesktopFileId;

// Creates the application object, reading no arguments, unless one exists
// already; names it for the desktop by kDesktopFileId and gives Qt's own
// texts the session's language. Everything that draws text or opens a window
// needs it. When Qt cannot start its platform (QT_QPA_PLATFORM's or Qt's
// default one) the process ends with kExitNoGraphicalSession: with
// kNoGraphicalSession when no session is named, otherwise with what Qt said
// while it tried, followed by the PlatformFailureLine.
void EnsureQtApplication();
