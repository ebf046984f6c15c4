// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Modal message boxes, captioned with the application's title.

#include <string>

// No icon, the text, one "OK" button that is both default and cancel. Returns
// when the box is closed.
void ShowMessage(const std::string& text);

// The error box: error icon, the message, one OK button.
void ShowErrorBox(const std::string& message);
