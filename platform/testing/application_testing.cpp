// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/testing/application_testing.h"

void ResetApplication(TApplication& application) {
  application.mainForm_ = nullptr;
  application.terminated_ = false;
}
