// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/qt/qt_jpeg_decoder.h"

#include "platform/picture/big_block.h"
#include "platform/picture/memory_room.h"
#include "platform/picture/qt/exif_orientation.h"

#include <QImage>
#include <QtGlobal>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The byte order of a Format_RGB32 pixel (0xffRRGGBB in a native 32-bit word).
// The alpha variants, unlike the X ones, promise 0xFF in the fourth byte.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_ARGB;
#endif

// Rows asked of libjpeg per call; at least rec_outbuf_height (at most 4).
constexpr JDIMENSION kBatchRows = 16;

// Rows of a batch through libjpeg's buffer. A transposed picture's batch fills
// a run of 4 x 64 bytes in every upright row: the longer the runs, the fewer
// places in memory the writes of a batch go to.
constexpr JDIMENSION kBufferRows = 64;

struct ErrorManager {
  jpeg_error_mgr Base; // first, so libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf Jump;
};

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->Jump, 1);
}

void IgnoreOutput(j_common_ptr) {}

void IgnoreMessage(j_common_ptr, int) {}

// libjpeg's progress hook, with the work of the scans read so far.
struct ScanWork {
  jpeg_progress_mgr Base;            // first, so libjpeg's pointer to it is a pointer to the whole
  int Scan = 0;                      // the input scan last counted
  std::uint64_t Done = 0;            // in blocks
  std::uint64_t Budget = UINT64_MAX; // set once the header is known
};

std::uint64_t ImageBlocks(j_decompress_ptr cinfo) {
  std::uint64_t blocks = 0;
  for (int c = 0; c < cinfo->num_components; ++c) {
    blocks +=
        std::uint64_t{cinfo->comp_info[c].width_in_blocks} * cinfo->comp_info[c].height_in_blocks;
  }
  return blocks;
}

// The work of the scan whose header libjpeg has just read, in blocks.
std::uint64_t ScanCost(j_decompress_ptr cinfo) {
  std::uint64_t blocks = 0;
  for (int c = 0; c < cinfo->comps_in_scan; ++c) {
    blocks += std::uint64_t{cinfo->cur_comp_info[c]->width_in_blocks} *
              cinfo->cur_comp_info[c]->height_in_blocks;
  }
  const bool refinesAc = cinfo->progressive_mode && cinfo->Ah != 0 && cinfo->Ss != 0;
  const int band = std::max(cinfo->Se - cinfo->Ss + 1, 1);
  return refinesAc ? blocks + blocks * static_cast<std::uint64_t>(band) / 8 : blocks;
}

// libjpeg calls this before every piece of input it absorbs and for every batch
// of rows it delivers: a scan that would exceed the budget is not decoded.
void LimitScanWork(j_common_ptr common) {
  auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
  auto* work = reinterpret_cast<ScanWork*>(cinfo->progress);
  if (cinfo->input_scan_number == work->Scan || cinfo->comps_in_scan <= 0) {
    return;
  }
  work->Scan = cinfo->input_scan_number;
  work->Done += ScanCost(cinfo);
  if (work->Done > work->Budget) {
    ERREXIT4(cinfo, JERR_BAD_PROGRESSION, cinfo->Ss, cinfo->Se, cinfo->Ah, cinfo->Al);
  }
}

// How stored rows land in the upright image, for an Exif orientation.
// Transposed: stored row y becomes a column of the upright image and stored
// column x a row. FlipRows and FlipColumns then mirror the upright image's rows
// and columns.
struct Turn {
  bool Transposed, FlipRows, FlipColumns;
};

Turn TurnFor(int orientation) {
  static constexpr Turn kTurns[8] = {
      {false, false, false}, {false, false, true}, {false, true, true}, {false, true, false},
      {true, false, false},  {true, false, true},  {true, true, true},  {true, true, false},
  };
  return orientation >= 1 && orientation <= 8 ? kTurns[orientation - 1] : kTurns[0];
}

#if defined(__SSE2__)
// Stores 4 pixels of an upright row, past the caches where the place allows it:
// the image is not read again while it is decoded, and filling the caches with
// it would push out libjpeg's buffers.
inline void StoreFour(QRgb* at, __m128i pixels) {
  if ((reinterpret_cast<std::uintptr_t>(at) & 15) == 0) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(at), pixels);
  } else {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), pixels);
  }
}
#endif

// The kept image seen from the stored rows: where each stored row goes.
struct UprightImage {
  uchar* Bits = nullptr; // null until the image is allocated
  qsizetype Stride = 0;
  JDIMENSION Width = 0; // stored size
  JDIMENSION Height = 0;
  Turn How{};

  QRgb* Line(JDIMENSION row) const {
    return reinterpret_cast<QRgb*>(Bits + static_cast<qsizetype>(row) * Stride);
  }
  // Not transposed: the upright row that stored row y fills.
  QRgb* RowFor(JDIMENSION y) const { return Line(How.FlipRows ? Height - 1 - y : y); }

  // Puts stored row y, 32-bit pixels in Width, in its upright place.
  void Place(JDIMENSION y, const QRgb* row) const {
    if (!How.Transposed) {
      QRgb* out = RowFor(y);
      if (How.FlipColumns) {
        std::reverse_copy(row, row + Width, out);
      } else if (out != row) {
        std::copy(row, row + Width, out);
      }
      return;
    }
    const JDIMENSION column = How.FlipColumns ? Height - 1 - y : y;
    for (JDIMENSION x = 0; x < Width; ++x) {
      Line(How.FlipRows ? Width - 1 - x : x)[column] = row[x];
    }
  }

  // Puts stored rows first.. first + count - 1, 32-bit pixels in rows[0..count),
  // in their upright places.
  void PlaceBatch(JDIMENSION first, JDIMENSION count, const JSAMPARRAY rows) const {
    if (!How.Transposed) {
      for (JDIMENSION i = 0; i < count; ++i) {
        Place(first + i, reinterpret_cast<const QRgb*>(rows[i]));
      }
      return;
    }
    JDIMENSION x = 0;
#if defined(__SSE2__)
    // Tiles of 4 x 4 pixels, turned in registers: each upright row gets its run
    // in whole 16-byte stores.
    for (; x + 4 <= Width; x += 4) {
      QRgb* out[4];
      for (JDIMENSION j = 0; j < 4; ++j) {
        out[j] = Line(How.FlipRows ? Width - 1 - (x + j) : x + j);
      }
      JDIMENSION i = 0;
      for (; i + 4 <= count; i += 4) {
        const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[i] + 4 * x));
        const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[i + 1] + 4 * x));
        const __m128i r2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[i + 2] + 4 * x));
        const __m128i r3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[i + 3] + 4 * x));
        const __m128i t0 = _mm_unpacklo_epi32(r0, r1); // a0 b0 a1 b1
        const __m128i t1 = _mm_unpacklo_epi32(r2, r3); // c0 d0 c1 d1
        const __m128i t2 = _mm_unpackhi_epi32(r0, r1); // a2 b2 a3 b3
        const __m128i t3 = _mm_unpackhi_epi32(r2, r3); // c2 d2 c3 d3
        __m128i c[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1),
                        _mm_unpacklo_epi64(t2, t3), _mm_unpackhi_epi64(t2, t3)};
        const JDIMENSION y = first + i;
        if (How.FlipColumns) {
          for (JDIMENSION j = 0; j < 4; ++j) {
            StoreFour(out[j] + (Height - 4 - y), _mm_shuffle_epi32(c[j], _MM_SHUFFLE(0, 1, 2, 3)));
          }
        } else {
          for (JDIMENSION j = 0; j < 4; ++j) {
            StoreFour(out[j] + y, c[j]);
          }
        }
      }
      for (; i < count; ++i) {
        const JDIMENSION y = first + i;
        const QRgb* in = reinterpret_cast<const QRgb*>(rows[i]) + x;
        for (JDIMENSION j = 0; j < 4; ++j) {
          out[j][How.FlipColumns ? Height - 1 - y : y] = in[j];
        }
      }
    }
    _mm_sfence();
#endif
    for (; x < Width; ++x) {
      QRgb* out = Line(How.FlipRows ? Width - 1 - x : x);
      for (JDIMENSION i = 0; i < count; ++i) {
        const JDIMENSION y = first + i;
        out[How.FlipColumns ? Height - 1 - y : y] = reinterpret_cast<const QRgb*>(rows[i])[x];
      }
    }
  }

  // Makes the places of stored rows first.. white.
  void WhitenFrom(JDIMENSION first) const {
    if (Bits == nullptr || first >= Height) {
      return;
    }
    const QRgb white = qRgb(255, 255, 255);
    if (!How.Transposed) {
      for (JDIMENSION y = first; y < Height; ++y) {
        std::fill_n(RowFor(y), Width, white);
      }
      return;
    }
    const JDIMENSION begin = How.FlipColumns ? 0 : first;
    for (JDIMENSION row = 0; row < Width; ++row) {
      std::fill_n(Line(row) + begin, Height - first, white);
    }
  }
};

// libjpeg's state for one run, kept outside the frame that calls setjmp.
struct Session {
  jpeg_decompress_struct Info;
  ErrorManager Errors;
  ScanWork Progress;
  UprightImage Upright;
  JDIMENSION Placed = 0; // stored rows in their upright place
};

// libjpeg writes straight into the upright rows; mirrored rows are turned round
// where they lie.
void ReadRowsInPlace(j_decompress_ptr cinfo, Session& session) {
  const UprightImage& upright = session.Upright;
  JSAMPROW rows[kBatchRows];
  while (cinfo->output_scanline < cinfo->output_height) {
    JDIMENSION first = cinfo->output_scanline;
    JDIMENSION count = std::min(kBatchRows, cinfo->output_height - first);
    for (JDIMENSION i = 0; i < count; ++i) {
      rows[i] = reinterpret_cast<JSAMPROW>(upright.RowFor(first + i));
    }
    JDIMENSION got = jpeg_read_scanlines(cinfo, rows, count);
    if (got == 0) {
      return;
    }
    if (upright.How.FlipColumns) {
      for (JDIMENSION i = 0; i < got; ++i) {
        QRgb* row = upright.RowFor(first + i);
        std::reverse(row, row + upright.Width);
      }
    }
    session.Placed = first + got;
  }
}

// inverted: the Adobe convention, 255 meaning no ink. out may be cmyk itself.
void CmykRowToRgb32(const JSAMPLE* cmyk, JDIMENSION width, bool inverted, QRgb* out) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
    int flip = inverted ? 0 : 255;
    int c = cmyk[0] ^ flip, m = cmyk[1] ^ flip, y = cmyk[2] ^ flip, k = cmyk[3] ^ flip;
    out[x] = qRgb((c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
  }
}

// Rows come into a small buffer of libjpeg's, a batch at a time, and are placed
// from there: CMYK rows, and the rows of a transposed picture, whose batch then
// fills a short run of each upright row.
void ReadRowsThroughBuffer(j_decompress_ptr cinfo, Session& session, bool cmyk) {
  JSAMPARRAY buffer = (*cinfo->mem->alloc_sarray)(
      reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, cinfo->output_width * 4, kBufferRows);
  bool inverted = cinfo->saw_Adobe_marker;
  while (cinfo->output_scanline < cinfo->output_height) {
    JDIMENSION first = cinfo->output_scanline;
    JDIMENSION count = std::min(kBufferRows, cinfo->output_height - first);
    JDIMENSION filled = 0;
    while (filled < count) {
      JDIMENSION got = jpeg_read_scanlines(cinfo, buffer + filled, count - filled);
      if (got == 0) {
        break;
      }
      filled += got;
    }
    if (filled == 0) {
      return;
    }
    if (cmyk) {
      for (JDIMENSION i = 0; i < filled; ++i) {
        CmykRowToRgb32(buffer[i], cinfo->output_width, inverted,
                       reinterpret_cast<QRgb*>(buffer[i]));
      }
    }
    session.Upright.PlaceBatch(first, filled, buffer);
    session.Placed = first + filled;
  }
}

// A Format_RGB32 image of the given size over a block of its own; null when
// there is no memory for it.
QImage AllocateImage(int width, int height) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  BigBlock pixels = AllocateBigBlock(stride * static_cast<std::size_t>(height), BlockUse::Pixels);
  auto* holder = pixels ? new (std::nothrow) BigBlock(std::move(pixels)) : nullptr;
  if (holder == nullptr) {
    return QImage();
  }
  QImage image(
      holder->get(), width, height, static_cast<qsizetype>(stride), QImage::Format_RGB32,
      [](void* info) { delete static_cast<BigBlock*>(info); }, holder);
  if (image.isNull()) {
    delete holder;
  }
  return image;
}

// The memory a decoding takes beyond small buffers: the kept image, and for a
// file of several scans libjpeg's coefficients of the whole image.
std::uint64_t DecodingNeed(j_decompress_ptr cinfo) {
  std::uint64_t need = std::uint64_t{cinfo->image_width} * cinfo->image_height * 4;
  if (jpeg_has_multiple_scans(cinfo)) {
    for (int c = 0; c < cinfo->num_components; ++c) {
      const jpeg_component_info& comp = cinfo->comp_info[c];
      auto roundUp = [](std::uint64_t n, int m) { return m > 0 ? (n + m - 1) / m * m : n; };
      need += roundUp(comp.width_in_blocks, comp.h_samp_factor) *
              roundUp(comp.height_in_blocks, comp.v_samp_factor) * sizeof(JBLOCK);
    }
  }
  return need;
}

// Allocates image at the upright size and decodes into it. May leave by longjmp.
void DecodeImage(j_decompress_ptr cinfo, Session& session, JpegDecodeJob& job) {
  bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  cinfo->out_color_space = cmyk ? JCS_CMYK : kRgb32Layout;
  if (!FitsInMemory(DecodingNeed(cinfo))) {
    ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  }
  QImage& image = *job.Image;
  image = AllocateImage(job.Width, job.Height);
  if (image.isNull()) {
    ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  }
  UprightImage& upright = session.Upright;
  upright.Bits = image.bits();
  upright.Stride = image.bytesPerLine();
  upright.Width = cinfo->image_width;
  upright.Height = cinfo->image_height;
  upright.How = TurnFor(job.Orientation);
  session.Progress.Budget = kMaxJpegScanPasses * ImageBlocks(cinfo);
  jpeg_start_decompress(cinfo);
  if (cmyk || upright.How.Transposed) {
    ReadRowsThroughBuffer(cinfo, session, cmyk);
  } else {
    ReadRowsInPlace(cinfo, session);
  }
  upright.WhitenFrom(session.Placed);
}

// The first APP1 segment that holds an Exif block, or null. Others (XMP) begin otherwise.
jpeg_saved_marker_ptr ExifSegment(j_decompress_ptr cinfo) {
  static constexpr unsigned char kExifName[] = {'E', 'x', 'i', 'f', 0, 0};
  for (jpeg_saved_marker_ptr m = cinfo->marker_list; m != nullptr; m = m->next) {
    if (m->marker == JPEG_APP0 + 1 && m->data_length >= sizeof kExifName &&
        std::memcmp(m->data, kExifName, sizeof kExifName) == 0) {
      return m;
    }
  }
  return nullptr;
}

// The one frame that calls setjmp; it holds nothing with a destructor.
int Run(Session& session, JpegDecodeJob& job, JpegDecodeStep step) {
  j_decompress_ptr cinfo = &session.Info;
  if (setjmp(session.Errors.Jump)) {
    session.Upright.WhitenFrom(session.Placed);
    jpeg_destroy_decompress(cinfo);
    job.OutOfMemory = job.OutOfMemory || session.Errors.Base.msg_code == JERR_OUT_OF_MEMORY;
    return session.Errors.Base.msg_code;
  }
  jpeg_create_decompress(cinfo);
  cinfo->progress = &session.Progress.Base;
  jpeg_mem_src(cinfo, job.Data, static_cast<unsigned long>(job.Size));
  // libjpeg reads every segment before the image data, in whatever order the
  // file has them; it keeps the APP1 segments, among them the Exif block.
  jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(cinfo, TRUE);
  if (std::uint64_t{cinfo->image_width} * cinfo->image_height > kMaxJpegPixels) {
    job.Width = static_cast<std::int32_t>(cinfo->image_width);
    job.Height = static_cast<std::int32_t>(cinfo->image_height);
    ERREXIT1(cinfo, JERR_IMAGE_TOO_BIG, JPEG_MAX_DIMENSION);
  }
  const jpeg_saved_marker_ptr exif = ExifSegment(cinfo);
  job.Orientation = exif != nullptr ? ExifOrientation(exif->data, exif->data_length) : 1;
  const bool transposed = TurnFor(job.Orientation).Transposed;
  job.Width = static_cast<std::int32_t>(transposed ? cinfo->image_height : cinfo->image_width);
  job.Height = static_cast<std::int32_t>(transposed ? cinfo->image_width : cinfo->image_height);
  if (step == JpegDecodeStep::WholeImage) {
    DecodeImage(cinfo, session, job);
  }
  jpeg_destroy_decompress(cinfo);
  return 0;
}

} // namespace

int RunJpegDecoder(JpegDecodeJob& job, JpegDecodeStep step) {
  Session session{};
  session.Info.err = jpeg_std_error(&session.Errors.Base);
  session.Errors.Base.error_exit = JumpOnError;
  session.Errors.Base.output_message = IgnoreOutput;
  session.Errors.Base.emit_message = IgnoreMessage;
  session.Progress.Base.progress_monitor = LimitScanWork;
  return Run(session, job, step);
}
