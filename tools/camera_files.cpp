// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/camera_files.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

UprightPoint UprightPlace(int orientation, int x, int y, int width, int height) {
  switch (orientation) {
  case 2:
    return {width - 1 - x, y};
  case 3:
    return {width - 1 - x, height - 1 - y};
  case 4:
    return {x, height - 1 - y};
  case 5:
    return {y, x};
  case 6:
    return {height - 1 - y, x};
  case 7:
    return {height - 1 - y, width - 1 - x};
  case 8:
    return {y, width - 1 - x};
  default:
    return {x, y};
  }
}

RgbImage StoredForOrientation(const RgbImage& upright, int orientation) {
  const bool transposed = orientation >= 5 && orientation <= 8;
  const int width = transposed ? upright.Height : upright.Width;
  const int height = transposed ? upright.Width : upright.Height;
  RgbImage stored(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const UprightPoint u = UprightPlace(orientation, x, y, width, height);
      const std::size_t i = (static_cast<std::size_t>(u.Y) * upright.Width + u.X) * 3;
      stored.Set(x, y, upright.Pixels[i], upright.Pixels[i + 1], upright.Pixels[i + 2]);
    }
  }
  return stored;
}

std::vector<std::uint8_t> ExifOrientationPayload(int orientation, bool motorola,
                                                 ExifNumber number) {
  auto u16 = [motorola](std::vector<std::uint8_t>& out, unsigned v) {
    if (motorola) {
      out.insert(out.end(), {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    } else {
      out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
    }
  };
  auto u32 = [&u16, motorola](std::vector<std::uint8_t>& out, unsigned v) {
    u16(out, motorola ? v >> 16 : v & 0xFFFF);
    u16(out, motorola ? v & 0xFFFF : v >> 16);
  };
  std::vector<std::uint8_t> out = {'E', 'x', 'i', 'f', 0, 0};
  if (motorola) {
    out.insert(out.end(), {'M', 'M'});
  } else {
    out.insert(out.end(), {'I', 'I'});
  }
  u16(out, 42);
  u32(out, 8);      // the first IFD follows the header
  u16(out, 1);      // one entry
  u16(out, 0x0112); // Orientation
  if (number == ExifNumber::Short) {
    u16(out, 3); // SHORT
    u32(out, 1); // one value, held in the entry itself
    u16(out, static_cast<unsigned>(orientation));
    u16(out, 0);
  } else {
    u16(out, 4); // LONG
    u32(out, 1);
    u32(out, static_cast<unsigned>(orientation));
  }
  u32(out, 0); // no next IFD
  return out;
}

namespace {

// bytes with a segment of marker and payload (at most 65533 bytes) put in at
// offset at: FF, marker, the 16-bit length, the payload.
std::vector<std::uint8_t> WithSegmentAt(const std::vector<std::uint8_t>& bytes, std::size_t at,
                                        std::uint8_t marker,
                                        const std::vector<std::uint8_t>& payload) {
  const std::size_t length = payload.size() + 2;
  std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  out.insert(out.end(), {0xFF, marker, static_cast<std::uint8_t>(length >> 8),
                         static_cast<std::uint8_t>(length)});
  out.insert(out.end(), payload.begin(), payload.end());
  out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  return out;
}

} // namespace

std::vector<std::uint8_t> WithApp1Segment(const std::vector<std::uint8_t>& bytes,
                                          const std::vector<std::uint8_t>& payload) {
  if (bytes.size() < 2 || payload.size() > 65533) {
    throw std::invalid_argument("WithApp1Segment: no start of image, or payload too long");
  }
  return WithSegmentAt(bytes, 2, 0xE1, payload);
}

std::vector<std::uint8_t> WithSegmentAfter(const std::vector<std::uint8_t>& bytes,
                                           std::uint8_t after, std::uint8_t marker,
                                           const std::vector<std::uint8_t>& payload) {
  if (payload.size() > 65533) {
    throw std::invalid_argument("WithSegmentAfter: payload too long");
  }
  // The header segments after the start of image: FF, marker, 16-bit length.
  std::size_t at = 2;
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF && bytes[at + 1] != 0xDA) {
    const std::size_t end = at + 2 + (std::size_t{bytes[at + 2]} << 8 | bytes[at + 3]);
    if (bytes[at + 1] == after && end <= bytes.size()) {
      return WithSegmentAt(bytes, end, marker, payload);
    }
    at = end;
  }
  throw std::invalid_argument("WithSegmentAfter: no such segment before the image data");
}

std::vector<std::uint8_t> WithExifOrientation(const std::vector<std::uint8_t>& bytes,
                                              int orientation, bool motorola) {
  return WithApp1Segment(bytes, ExifOrientationPayload(orientation, motorola));
}

std::vector<std::vector<std::uint8_t>> PhotosInEveryOrientation(int count) {
  RgbImage upright(96, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) {
      const bool right = x >= 48, bottom = y >= 32;
      if (!bottom) {
        right ? upright.Set(x, y, 30, 180, 60) : upright.Set(x, y, 220, 30, 30);
      } else {
        right ? upright.Set(x, y, 240, 220, 30) : upright.Set(x, y, 30, 60, 220);
      }
    }
  }
  std::vector<std::vector<std::uint8_t>> photos;
  for (int i = 0; i < count; ++i) {
    const int orientation = i % 8 + 1;
    photos.push_back(WithExifOrientation(EncodeJpeg(StoredForOrientation(upright, orientation)),
                                         orientation, orientation % 2 == 0));
  }
  return photos;
}

namespace {

struct Errors {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<Errors*>(cinfo->err)->Jump, 1);
}

// scans - 1 AC bands over three components, each band a run of coefficients
// within 1..63 of one component.
std::vector<jpeg_scan_info> ScanScript(int scans) {
  std::vector<jpeg_scan_info> script;
  jpeg_scan_info dc{};
  dc.comps_in_scan = 3;
  dc.component_index[0] = 0;
  dc.component_index[1] = 1;
  dc.component_index[2] = 2;
  script.push_back(dc);
  const int bands = scans - 1;
  for (int c = 0; c < 3; ++c) {
    const int mine = bands / 3 + (c < bands % 3 ? 1 : 0);
    int start = 1;
    for (int b = 0; b < mine; ++b) {
      const int left = 63 - start + 1;
      const int size = left / (mine - b);
      jpeg_scan_info ac{};
      ac.comps_in_scan = 1;
      ac.component_index[0] = c;
      ac.Ss = start;
      ac.Se = start + size - 1;
      script.push_back(ac);
      start += size;
    }
  }
  return script;
}

} // namespace

std::vector<std::uint8_t> EncodeJpegWithScans(const RgbImage& image, int scans) {
  if (scans < 4 || scans > 190) {
    throw std::invalid_argument("EncodeJpegWithScans: 4 to 190 scans");
  }
  const std::vector<jpeg_scan_info> script = ScanScript(scans);
  jpeg_compress_struct cinfo{};
  Errors errors{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  cinfo.err = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = ErrorExit;
  if (setjmp(errors.Jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    throw std::runtime_error("EncodeJpegWithScans: libjpeg failed");
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.Width);
  cinfo.image_height = static_cast<JDIMENSION>(image.Height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  cinfo.scan_info = script.data();
  cinfo.num_scans = static_cast<int>(script.size());
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(
        image.Pixels.data() + static_cast<std::size_t>(cinfo.next_scanline) * image.Width * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

std::vector<std::uint8_t> RepeatLastScan(const std::vector<std::uint8_t>& bytes, int copies) {
  // The last start-of-scan marker; its scan runs to the end-of-image marker.
  std::size_t last = 0;
  for (std::size_t i = 2; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
      last = i;
    }
  }
  const std::size_t end = bytes.size() - 2;
  if (last == 0 || bytes[end] != 0xFF || bytes[end + 1] != 0xD9) {
    throw std::invalid_argument("RepeatLastScan: no scan, or no end-of-image marker at the end");
  }
  std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + end);
  out.reserve(bytes.size() + (end - last) * static_cast<std::size_t>(copies));
  for (int i = 0; i < copies; ++i) {
    out.insert(out.end(), bytes.begin() + last, bytes.begin() + end);
  }
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}
