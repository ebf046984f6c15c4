// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/testing/dialogs_testing.h"

#include <utility>

void SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxRoute() = std::move(hook);
}
