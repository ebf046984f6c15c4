// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one rule by which the game and the deck tool choose the language of
// their own texts and of Qt's.
enum class Language { English, German };

// Expects nothing. German when the first of LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG that is set and not empty begins with "de", else English. Changes nothing.
Language SessionLanguage();
