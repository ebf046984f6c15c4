// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Catches the message boxes in tests instead of showing them.

#include "platform/qt/qt_dialogs.h"

// Routes every box to hook instead of the screen; an empty function puts the
// real boxes back.
void SetMessageBoxHook(MessageBoxHook hook);
