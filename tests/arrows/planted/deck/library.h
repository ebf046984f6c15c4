// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The deck tool taking the game's rules and a dialog outside its dialog file;
// the constants it shares with the game are fine.
#include <QWidget>

#include "game/deal.h"
#include "game/pair_count.h"
