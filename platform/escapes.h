// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What becomes of an exception that escapes a handler or the start-up.

#include "platform/exceptions.h"

#include <functional>

// Runs work. What escapes it is handed to report as an Exception: an Exception
// as it is, a std::bad_alloc as EOutOfMemory, anything else with an empty
// message. What escapes report goes no further.
void ReportEscapes(const std::function<void()>& work,
                   const std::function<void(const Exception&)>& report);

// Runs handler; what escapes it is shown by the application's HandleException
// and goes no further. While the application is terminated the handler does not run.
void RunGuarded(const std::function<void()>& handler);
