// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/jpeg_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

RgbImage::RgbImage(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    : Width(width), Height(height),
      Pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 3) {
  for (std::size_t i = 0; i < Pixels.size(); i += 3) {
    Pixels[i] = r;
    Pixels[i + 1] = g;
    Pixels[i + 2] = b;
  }
}

// Points outside the image are ignored, so shapes may run over the edges.
void RgbImage::Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (x < 0 || y < 0 || x >= Width || y >= Height) {
    return;
  }
  std::size_t i = (static_cast<std::size_t>(y) * Width + x) * 3;
  Pixels[i] = r;
  Pixels[i + 1] = g;
  Pixels[i + 2] = b;
}

namespace {

struct WriterErrors {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
};

void WriterErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<WriterErrors*>(cinfo->err)->Jump, 1);
}

void SilentMessage(j_common_ptr) {}

// One row as CMYK in the Adobe convention that libjpeg's Adobe marker announces:
// every channel inverted, 255 meaning no ink.
void RgbRowToInvertedCmyk(const std::uint8_t* rgb, int width, std::uint8_t* cmyk) {
  for (int x = 0; x < width; ++x, rgb += 3, cmyk += 4) {
    int r = rgb[0], g = rgb[1], b = rgb[2];
    int white = std::max({r, g, b}); // 255 - K
    if (white == 0) {
      cmyk[0] = cmyk[1] = cmyk[2] = 255;
      cmyk[3] = 0;
      continue;
    }
    // 255 - C = 255 * r / (255 - K), and so on.
    cmyk[0] = static_cast<std::uint8_t>((255 * r + white / 2) / white);
    cmyk[1] = static_cast<std::uint8_t>((255 * g + white / 2) / white);
    cmyk[2] = static_cast<std::uint8_t>((255 * b + white / 2) / white);
    cmyk[3] = static_cast<std::uint8_t>(white);
  }
}

void SetUp(jpeg_compress_struct& cinfo, const RgbImage& image, const JpegOptions& options) {
  cinfo.image_width = static_cast<JDIMENSION>(image.Width);
  cinfo.image_height = static_cast<JDIMENSION>(image.Height);
  cinfo.input_components = options.Cmyk ? 4 : 3;
  cinfo.in_color_space = options.Cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  if (options.Grayscale && !options.Cmyk) {
    jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
  }
  jpeg_set_quality(&cinfo, options.Quality, TRUE);
  if (options.Progressive) {
    jpeg_simple_progression(&cinfo);
  }
  cinfo.restart_in_rows = std::max(options.RestartRows, 0);
}

// Expects cinfo created with its destination set; writes all rows.
void Compress(jpeg_compress_struct& cinfo, const RgbImage& image, const JpegOptions& options,
              std::vector<std::uint8_t>& cmykRow) {
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const std::uint8_t* rgb =
        image.Pixels.data() + static_cast<std::size_t>(cinfo.next_scanline) * image.Width * 3;
    JSAMPROW row = const_cast<JSAMPROW>(rgb);
    if (options.Cmyk) {
      RgbRowToInvertedCmyk(rgb, image.Width, cmykRow.data());
      row = cmykRow.data();
    }
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
}

// Returns false after a libjpeg error. Only on success does *buffer own libjpeg's
// output (to be freed): after an error it may point to a block already released.
bool EncodeInto(const RgbImage& image, const JpegOptions& options,
                std::vector<std::uint8_t>& cmykRow, unsigned char** buffer, unsigned long* size) {
  jpeg_compress_struct cinfo{};
  WriterErrors errors{};
  cinfo.err = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = WriterErrorExit;
  errors.Base.output_message = SilentMessage;
  if (setjmp(errors.Jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, buffer, size);
  SetUp(cinfo, image, options);
  Compress(cinfo, image, options, cmykRow);
  jpeg_destroy_compress(&cinfo);
  return true;
}

} // namespace

// An empty result when libjpeg refuses the image (for instance 0 x 0).
std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image, const JpegOptions& options) {
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 3) {
    return {};
  }
  std::vector<std::uint8_t> cmykRow(options.Cmyk ? static_cast<std::size_t>(image.Width) * 4 : 0);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool ok = EncodeInto(image, options, cmykRow, &buffer, &size);
  std::vector<std::uint8_t> bytes;
  if (ok && buffer) {
    bytes.assign(buffer, buffer + size);
    std::free(buffer);
  }
  return bytes;
}

bool WriteJpegFile(const std::string& path, const RgbImage& image, const JpegOptions& options) {
  std::vector<std::uint8_t> bytes = EncodeJpeg(image, options);
  return !bytes.empty() && WriteBytes(path, bytes);
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    return false;
  }
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

bool RewriteFrameSize(std::vector<std::uint8_t>& bytes, int width, int height) {
  for (std::size_t i = 2; i + 8 < bytes.size(); ++i) {
    const std::uint8_t marker = bytes[i + 1];
    if (bytes[i] == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
      bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<std::uint8_t>(height);
      bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<std::uint8_t>(width);
      return true;
    }
  }
  return false;
}

std::vector<std::uint8_t> EncodeJpegWithBadFirstScan(const RgbImage& image) {
  std::vector<std::uint8_t> bytes = EncodeJpeg(image, {.Progressive = true});
  for (std::size_t i = 0; i + 5 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
      const std::size_t components = bytes[i + 4];
      const std::size_t bandStart = i + 5 + 2 * components;
      if (bandStart < bytes.size()) {
        bytes[bandStart] = 0x3F; // above the band's end
      }
      break;
    }
  }
  return bytes;
}
