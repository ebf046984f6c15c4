// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/desktop_session.h"

#include <QApplication>

void JoinDesktop(QApplication&) {}
