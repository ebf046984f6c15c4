// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: every input is a picture file found in the program's folder.
// It is loaded and drawn face up onto a card twice, as the board does. Each
// input must end in a drawn card or in one of the program's own exceptions
// (EJPEG, EOutOfMemory, EFOpenError, Exception); a second drawing after a
// failed first one must neither decode again nor raise again, and a picture
// drawn must keep the upright size it reported from loading (its Exif
// orientation applied). The memory budget is 512 MiB, so that pictures too
// large for it take the refusal's path and the largest ones decoded stay
// well inside libFuzzer's memory limit; the decoder's scan budget applies as
// in the program. Anything else is a finding.

#include "game/game_state.h"
#include "pictures/picture_set.h"
#include "platform/bitmap.h"
#include "platform/colors.h"
#include "platform/exceptions.h"
#include "platform/picture/jpeg.h"
#include "platform/picture/testing/memory_budget_testing.h"
#include "view/card_drawing.h"
#include "view/layout.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string inputFile;

// Writes the input where LoadFromFile will find it; false if the disk refuses.
bool WriteInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(inputFile.c_str(), "wb");
  if (!out) {
    return false;
  }
  bool ok = size == 0 || std::fwrite(data, 1, size, out) == size;
  return std::fclose(out) == 0 && ok;
}

// Draws the picture as the face of a 100 x 100 card; false if the drawing raised.
bool DrawOnce(TBitmap& card, TJPEGImage& picture) {
  GameState game{};
  TPictureSlots slots;
  slots.Pictures[0] = &picture;
  TBoardLayout layout;
  layout.CellSize = 92;
  TBoardView view{card.Canvas(), layout, game, slots};
  try {
    DrawCardFace(view, 0, 0, 0);
    return true;
  } catch (const EJPEG&) {
    return false;
  } catch (const EOutOfMemory&) {
    return false;
  }
}

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_picture: %s\n", what);
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  SetMemoryBudget(std::uint64_t{512} << 20);
  const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  inputFile = std::string(folder) + "/zwikko-fuzz-" + std::to_string(getpid()) + ".jpg";
  std::atexit([] { std::remove(inputFile.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(WriteInput(data, size), "cannot write the input file");
  TBitmap card;
  card.SetWidth(100);
  card.SetHeight(100);
  TJPEGImage picture;
  try {
    picture.LoadFromFile(inputFile);
  } catch (const Exception&) {
    return 0; // EJPEG for a bad header, EFOpenError, or another error of ours
  }
  Check(picture.Width() >= 0 && picture.Height() >= 0, "negative picture size");
  const std::int32_t loadedWidth = picture.Width();
  const std::int32_t loadedHeight = picture.Height();
  bool first = DrawOnce(card, picture);
  Check(!first || (picture.Width() == loadedWidth && picture.Height() == loadedHeight),
        "the decoded image is not the size the picture reported when loaded");
  Check(picture.Decoded() || picture.Width() == 0 || picture.Height() == 0,
        "drawn without being decoded");
  const std::int32_t width = picture.Width();
  const std::int32_t height = picture.Height();
  Check(DrawOnce(card, picture),
        first ? "the second drawing raised" : "the drawing after a failed decode raised again");
  Check(picture.Width() == width && picture.Height() == height,
        "the size changed at the second drawing");
  Check(card.Canvas().Pixel(0, 0) == clBlack && card.Canvas().Pixel(2, 2) == clWhite,
        "the card frame is missing");
  return 0;
}
