// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt side of TFont. Included only by the platform's own .cpp files.

#include "platform/fonts.h"

#include <QFont>
#include <QString>

// The installed face that draws a font name: the faces the system lacks go to
// Liberation faces, any other name is passed on unchanged.
QString InstalledFace(const std::string& name);

// The Qt font for font: mapped face, regular, pixel size round(Size * dpi / 72)
// at the logical resolution of the primary screen, glyphs without antialiasing.
// Creates the Qt application if there is none yet.
QFont ToQFont(const TFont& font);
