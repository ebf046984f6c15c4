// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/game_state.h"
#include "platform/bitmap.h"
#include "platform/picture/jpeg.h"

#include <string>

// The 18 picture slots. For every picture index exactly one of the two holds an
// object from the end of start-up until ReleasePictureSet; the slots own them.
struct TPictureSlots {
  TJPEGImage* Pictures[PairCount] = {};
  TBitmap* FallbackTiles[PairCount] = {};
};

// Makes folder the current folder, or with an empty folder the folder of the
// program's own file (silent on failure). A folder given that cannot be made
// current or whose entries cannot be listed throws Exception
// "Ordner <folder> kann nicht geöffnet werden".
void MakeProgramFolderCurrent(const std::string& folder);

// Loads up to 18 "*.jpg" files of the current folder into Pictures in search
// order, tells the player of a shortfall, and gives every slot left over a
// numbered 80 x 80 tile. Load errors propagate.
void LoadPictureSet(TPictureSlots& slots);

// Destroys every picture and tile and nulls all 36 slots.
void ReleasePictureSet(TPictureSlots& slots);
