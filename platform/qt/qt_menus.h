// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt side of menu entries. Included only by the platform's own .cpp files.

#include "platform/menus.h"

#include <QAction>
#include <QMenu>
#include <memory>

struct TMenuItem::Impl {
  // Made when the entry gets its first item; outlives Action.
  std::unique_ptr<QMenu> DropDown;
  std::unique_ptr<QAction> Action;
};
