// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/jpeg_fixtures.h"

#include <cstddef>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void PutText(Bytes& out, const char* text, int count) {
  for (int i = 0; i < count; ++i) {
    out.push_back(static_cast<std::uint8_t>(text[i]));
  }
}

void PutLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// Entropy-coded bits, most significant first, with a zero byte stuffed after
// every 0xFF and the last byte padded with ones.
class BitWriter {
public:
  explicit BitWriter(Bytes& out) : out_(out) {}
  void Put(std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      byte_ = static_cast<std::uint8_t>((byte_ << 1) | ((bits >> i) & 1));
      if (++filled_ == 8) {
        Emit();
      }
    }
  }
  void Finish() {
    while (filled_ != 0) {
      Put(1, 1);
    }
  }

private:
  void Emit() {
    out_.push_back(byte_);
    if (byte_ == 0xFF) {
      out_.push_back(0x00);
    }
    byte_ = 0;
    filled_ = 0;
  }
  Bytes& out_;
  std::uint8_t byte_ = 0;
  int filled_ = 0;
};

// The AC table the empty scans use: the 15 end-of-band-run symbols (run class
// r in the high nibble, r = 0..14), each with the 4-bit code r.
constexpr int kEmptyScanTable = 1;

void PutRunTable(Bytes& out) {
  out.push_back(0xFF);
  out.push_back(0xC4);
  PutBigEndian16(out, 2 + 1 + 16 + 15);
  out.push_back(static_cast<std::uint8_t>(0x10 | kEmptyScanTable)); // AC class
  for (int length = 1; length <= 16; ++length) {
    out.push_back(length == 4 ? 15 : 0);
  }
  for (int r = 0; r <= 14; ++r) {
    out.push_back(static_cast<std::uint8_t>(r << 4));
  }
}

// One scan of the AC band 1..63 of component 3, first pass, point transform 0:
// end-of-band runs of at most 32767 blocks until all blocks are covered.
void PutEmptyScan(Bytes& out, int blocks) {
  const std::uint8_t header[] = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x03, kEmptyScanTable, 1, 63, 0x00};
  out.insert(out.end(), std::begin(header), std::end(header));
  BitWriter bits(out);
  for (int left = blocks; left > 0;) {
    const int run = left > 32767 ? 32767 : left;
    int r = 0;
    while ((2 << r) <= run) {
      ++r;
    }
    bits.Put(static_cast<std::uint32_t>(r), 4);
    bits.Put(static_cast<std::uint32_t>(run - (1 << r)), r);
    left -= run;
  }
  bits.Finish();
}

} // namespace

bool AddExifOrientation(std::vector<std::uint8_t>& jpeg, int orientation) {
  if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) {
    return false;
  }
  Bytes segment = {0xFF, 0xE1};
  // Length (itself included), "Exif" and two zero bytes, the TIFF header, a
  // directory of one 12-byte entry and the offset of the next directory.
  PutBigEndian16(segment, 2 + 6 + 8 + 2 + 12 + 4);
  PutText(segment, "Exif\0\0", 6);
  PutText(segment, "II", 2);           // a little-endian TIFF header
  PutLittleEndian(segment, 42, 2);     // its mark
  PutLittleEndian(segment, 8, 4);      // the first directory follows
  PutLittleEndian(segment, 1, 2);      // one entry
  PutLittleEndian(segment, 0x0112, 2); // Orientation
  PutLittleEndian(segment, 3, 2);      // SHORT
  PutLittleEndian(segment, 1, 4);      // one value, held in the entry
  PutLittleEndian(segment, static_cast<std::uint32_t>(orientation), 2);
  PutLittleEndian(segment, 0, 2); // the rest of the value field
  PutLittleEndian(segment, 0, 4); // no further directory
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return true;
}

bool AddEmptyScans(std::vector<std::uint8_t>& jpeg, int blocks, int count) {
  const std::size_t size = jpeg.size();
  if (size < 4 || jpeg[size - 2] != 0xFF || jpeg[size - 1] != 0xD9) {
    return false;
  }
  Bytes scans;
  PutRunTable(scans);
  for (int i = 0; i < count; ++i) {
    PutEmptyScan(scans, blocks);
  }
  jpeg.insert(jpeg.end() - 2, scans.begin(), scans.end());
  return true;
}
