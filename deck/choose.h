// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The way from the menu: the desktop's folder dialog, a progress dialog while
// the copies are made, the deck's entry installed and the game started on it.
// Problems are shown in a message box. Returns the exit code when no game was
// started (0 when the dialog was closed without a choice).
int ChooseAndPlay(int argc, char** argv);
