// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the message boxes go. Included only by the platform's own .cpp files
// and its test driver.

#include <functional>
#include <string>

enum class TMessageBoxKind { Message, Error };
using MessageBoxHook =
    std::function<void(TMessageBoxKind kind, const std::string& caption, const std::string& text)>;

// While it holds a function, every box goes to it instead of the screen.
MessageBoxHook& MessageBoxRoute();
