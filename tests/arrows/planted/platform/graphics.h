// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A public platform header that lets Qt out.
#include <QImage>
