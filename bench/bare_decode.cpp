// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bare_decode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>
#include <sys/mman.h>

namespace {

// A private anonymous mapping of size bytes of plain 4 KiB pages, all mapped
// and cleared by one call before the decoder writes, as the program prepares
// its pixels (page by page where the kernel refuses the call).
std::shared_ptr<std::uint8_t[]> FreshMapping(std::size_t size) {
  const std::size_t length = std::max<std::size_t>(size, 1);
  void* block = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) {
    throw std::bad_alloc();
  }
#ifdef MADV_POPULATE_WRITE
  ::madvise(block, length, MADV_POPULATE_WRITE);
#endif
  return std::shared_ptr<std::uint8_t[]>(static_cast<std::uint8_t*>(block),
                                         [length](std::uint8_t* at) { ::munmap(at, length); });
}

struct BareErrors {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
};

void BareErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<BareErrors*>(cinfo->err)->Jump, 1);
}

// Nothing with a destructor lives in this frame across setjmp.
bool DecodeInto(const std::vector<std::uint8_t>& data, const PixelMemory& memory,
                BareImage& image) {
  jpeg_decompress_struct cinfo{};
  BareErrors errors{};
  cinfo.err = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = BareErrorExit;
  if (setjmp(errors.Jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&cinfo);
  image.Width = static_cast<int>(cinfo.output_width);
  image.Height = static_cast<int>(cinfo.output_height);
  const std::size_t stride = static_cast<std::size_t>(image.Width) * 4;
  const std::size_t size = stride * image.Height;
  // Left uninitialised on purpose: the decoder writes every byte.
  image.Pixels = memory(size);
  JSAMPROW rows[16];
  while (cinfo.output_scanline < cinfo.output_height) {
    const JDIMENSION first = cinfo.output_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(16, cinfo.output_height - first);
    for (JDIMENSION i = 0; i < count; ++i) {
      rows[i] = image.Pixels.get() + (first + i) * stride;
    }
    jpeg_read_scanlines(&cinfo, rows, count);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

} // namespace

BareImage BareDecode(const std::vector<std::uint8_t>& data, BareMemory memory) {
  if (memory == BareMemory::Mapping) {
    return BareDecode(data, FreshMapping);
  }
  return BareDecode(data, [](std::size_t size) {
    return std::shared_ptr<std::uint8_t[]>(new std::uint8_t[size]);
  });
}

BareImage BareDecode(const std::vector<std::uint8_t>& data, const PixelMemory& memory) {
  BareImage image;
  if (!DecodeInto(data, memory, image)) {
    throw std::runtime_error("libjpeg could not decode the photo");
  }
  return image;
}
