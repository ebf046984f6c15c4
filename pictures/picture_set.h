#pragma once

#include "game/game_state.h"
#include "platform/graphics.h"
#include "platform/jpeg.h"

// The 18 picture slots. For every picture index exactly one of the two holds an
// object from the end of start-up until ReleasePictureSet; the slots own them.
struct TPictureSlots {
  TJPEGImage* Pictures[PairCount] = {};
  TBitmap* FallbackTiles[PairCount] = {};
};

// Makes the folder of the program's own file the current folder; silent on failure.
void MakeProgramFolderCurrent();

// Loads up to 18 "*.jpg" files of the current folder into Pictures in search
// order, tells the player of a shortfall, and gives every slot left over a
// numbered 80 x 80 tile. Load errors propagate.
void LoadPictureSet(TPictureSlots& slots);

// Destroys every picture and tile and nulls all 36 slots.
void ReleasePictureSet(TPictureSlots& slots);
