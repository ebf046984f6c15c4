// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;

// Called once, right after the deck's QApplication is made and before any
// window: gives the windows the identity of the menu entries and Qt's own
// texts the user's language.
void JoinDesktop(QApplication& application);
