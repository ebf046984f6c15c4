// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/picture_set.h"

#include "platform/conversions.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/file_search.h"
#include "platform/folders.h"

namespace {

constexpr std::int32_t TileSize = 80;

// Ends the search however the loading ends, an error from a picture included.
class SearchScope {
public:
  explicit SearchScope(TSearchRec& rec) : rec_(rec) {}
  ~SearchScope() { FindClose(rec_); }
  SearchScope(const SearchScope&) = delete;
  SearchScope& operator=(const SearchScope&) = delete;

private:
  TSearchRec& rec_;
};

// Expects all slots null. Loads the "*.jpg" files in search order into
// Pictures, each stored before it is loaded; returns how many were taken.
std::int32_t LoadPictures(TPictureSlots& slots) {
  std::int32_t n = 0;
  TSearchRec rec;
  SearchScope scope(rec);
  if (FindFirst("*.jpg", rec) == 0) {
    int found;
    do {
      slots.Pictures[n] = new TJPEGImage;
      slots.Pictures[n]->LoadFromFile(rec.Name);
      ++n;
      found = FindNext(rec);
    } while (found == 0 && n < PairCount);
  }
  return n;
}

// Expects FallbackTiles[k] null. Stores there a white tile showing k + 1 at its top edge.
void MakeFallbackTile(TPictureSlots& slots, std::int32_t k) {
  auto* tile = new TBitmap;
  slots.FallbackTiles[k] = tile;
  tile->SetWidth(TileSize);
  tile->SetHeight(TileSize);
  TCanvas& canvas = tile->Canvas();
  canvas.Font.Name = "TimesNewRoman";
  canvas.Font.Size = 50;
  canvas.TextOut(k + 1 < 10 ? 20 : 0, 0, IntToStr(k + 1));
}

} // namespace

void MakeProgramFolderCurrent(const std::string& folder) {
  if (!folder.empty()) {
    if (!SetCurrentDir(folder) || !DirectoryReadable(".")) {
      throw Exception("Ordner " + folder + " kann nicht geöffnet werden");
    }
    return;
  }
  std::string drive;
  std::string own;
  SplitPath(ProgramFilePath(), drive, own);
  ChDir(drive + own);
}

void LoadPictureSet(TPictureSlots& slots) {
  for (std::int32_t k = 0; k < PairCount; ++k) {
    slots.Pictures[k] = nullptr;
    slots.FallbackTiles[k] = nullptr;
  }
  const std::int32_t n = LoadPictures(slots);
  if (n < PairCount) {
    ShowMessage("Nur " + IntToStr(n) + " von " + IntToStr(PairCount) + " Bildern gefunden");
    for (std::int32_t k = n; k < PairCount; ++k) {
      MakeFallbackTile(slots, k);
    }
  }
}

void ReleasePictureSet(TPictureSlots& slots) {
  for (std::int32_t k = 0; k < PairCount; ++k) {
    delete slots.Pictures[k];
    slots.Pictures[k] = nullptr;
    delete slots.FallbackTiles[k];
    slots.FallbackTiles[k] = nullptr;
  }
}
