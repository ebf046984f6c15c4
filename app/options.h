// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// How the command line asks the game to be played: made once by
// ReadCommandLine, handed to the window, which hands the folder on to the
// picture set.
struct PlayOptions {
  std::string Folder; // the picture folder, empty for the program's own
  bool Fit = false;   // --fit: the layout follows the window's height too
};
