// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bare_decode.h"
#include "bench/photos.h"
#include "bench/program_pages.h"
#include "bench/qt_repaint.h"
#include "platform/picture/big_block.h"
#include "tests/support/scratch_folder.h"
#include "tools/jpeg_writer.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the kernel reports of the mapping that holds an address: marked for
// huge pages (madvise MADV_HUGEPAGE), marked against them, backed by any.
struct PageKind {
  bool MarkedHuge = false;
  bool MarkedPlain = false;
  bool HugeBacked = false;
  bool operator==(const PageKind&) const = default;
};

void PrintTo(const PageKind& kind, std::ostream* out) {
  *out << (kind.MarkedHuge ? "marked for huge pages, " : "")
       << (kind.MarkedPlain ? "marked against huge pages, " : "")
       << (kind.HugeBacked ? "backed by huge pages" : "backed by plain pages");
}

// Reads /proc/self/smaps; nullopt when no mapping holds address.
std::optional<PageKind> PageKindAt(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  std::optional<PageKind> kind;
  while (std::getline(smaps, line)) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    if (first.empty() || first.back() != ':') { // a mapping's first line: "start-end ..."
      if (kind) {
        return kind;
      }
      std::uintptr_t start = 0, end = 0;
      char dash = 0;
      std::istringstream(first) >> std::hex >> start >> dash >> end;
      inside = start <= at && at < end;
      continue;
    }
    if (!inside) {
      continue;
    }
    if (first == "AnonHugePages:") {
      std::uint64_t kilobytes = 0;
      fields >> kilobytes;
      kind.emplace().HugeBacked = kilobytes > 0;
    } else if (first == "VmFlags:" && kind) {
      for (std::string flag; fields >> flag;) {
        kind->MarkedHuge = kind->MarkedHuge || flag == "hg";
        kind->MarkedPlain = kind->MarkedPlain || flag == "nh";
      }
    }
  }
  return kind;
}

// A photo's worth of pixels, far over the size at which the program maps a
// block of its own: 2048 x 1536, 12 MiB decoded.
constexpr int kWidth = 2048, kHeight = 1536;

const std::string& PictureFile() {
  static ScratchFolder* folder = new ScratchFolder();
  static const std::string path = [] {
    RgbImage image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        image.Set(x, y, x & 255, y & 255, (x ^ y) & 255);
      }
    }
    const std::string file = folder->File("photo.jpg");
    EXPECT_TRUE(WriteJpegFile(file, image, JpegOptions{}));
    return file;
  }();
  return path;
}

// A floor's picture, kept alive as long as the pointer is held.
using FloorPicture = std::function<std::shared_ptr<const std::uint8_t[]>(const std::string& file)>;

struct FloorCase {
  const char* name;
  FloorPicture picture;
};

const FloorCase kFloors[] = {
    {"later_faces_sampling_loop",
     [](const std::string& file) -> std::shared_ptr<const std::uint8_t[]> {
       return BareDecodeInProgramPages(ReadWholeFile(file)).Pixels;
     }},
    {"repaint_reference_deck",
     [](const std::string& file) -> std::shared_ptr<const std::uint8_t[]> {
       auto deck = std::make_shared<ReferenceDeck>(std::vector<std::string>{file});
       return std::shared_ptr<const std::uint8_t[]>(deck, deck->Decoded(0).Pixels.get());
     }},
    {"first_flip_fresh_process",
     [](const std::string& file) -> std::shared_ptr<const std::uint8_t[]> {
       return BareDecode(ReadWholeFile(file), BareMemory::Mapping).Pixels;
     }},
};

void PrintTo(const FloorCase& floor, std::ostream* out) {
  *out << floor.name;
}

class FloorPagesTest : public ::testing::TestWithParam<FloorCase> {};

// A floor that reads its picture from other pages than the program's own
// decoded pictures (huge pages, say) measures page sizes instead of the
// program's work. The program takes its pixels from AllocateBigBlock.
TEST_P(FloorPagesTest, TakesThePageKindOfTheProgramsDecodedPictures) {
  const std::shared_ptr<const std::uint8_t[]> floor = GetParam().picture(PictureFile());
  const BigBlock program = AllocateBigBlock(std::size_t{kWidth} * kHeight * 4, BlockUse::Pixels);
  ASSERT_TRUE(program);
  const std::optional<PageKind> programs = PageKindAt(program.get());
  const std::optional<PageKind> floors = PageKindAt(floor.get());
  ASSERT_TRUE(programs.has_value());
  ASSERT_TRUE(floors.has_value());
  EXPECT_EQ(*floors, *programs);
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorPagesTest, ::testing::ValuesIn(kFloors),
                         [](const auto& entry) { return std::string(entry.param.name); });

} // namespace
