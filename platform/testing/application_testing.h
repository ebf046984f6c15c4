// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Lets tests run many main forms in one process.

#include "platform/application.h"

// Forgets the main form and the termination.
void ResetApplication(TApplication& application);
