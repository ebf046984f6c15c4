// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The user's language, from the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// that is set and not empty: German for "de...", English otherwise.
bool UserIsGerman();

// The German or the English text, by the user's language.
std::string Say(const std::string& german, const std::string& english);
