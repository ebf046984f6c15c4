// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// File names are bytes: any byte but "/" and NUL may stand in them. These turn
// them into text that is safe to show.

// name as it may reach a terminal: valid UTF-8 passes, control bytes become
// \n, \t, \r, \e or \xNN, and a byte that is not part of valid UTF-8 becomes
// \xNN; a backslash is doubled.
std::string Shown(const std::string& name);

// name as valid UTF-8 without control characters: a byte that is not part of
// valid UTF-8 is read as Latin-1 (as an old folder name most often is), a
// control character becomes a blank.
std::string AsText(const std::string& name);

// The length of the valid UTF-8 sequence at text[at], 0 if none starts there.
std::size_t Utf8Length(const std::string& text, std::size_t at);
