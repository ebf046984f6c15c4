#include "platform/qt/qt_jpeg_decoder.h"

#include "platform/big_block.h"

#include <QImage>
#include <QtGlobal>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <new>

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

struct ErrorManager {
  jpeg_error_mgr Base; // first, so libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf Jump;
};

// libjpeg's state for one run, kept outside the frame that calls setjmp.
struct Session {
  jpeg_decompress_struct Info;
  ErrorManager Errors;
};

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->Jump, 1);
}

void IgnoreOutput(j_common_ptr) {}

void IgnoreMessage(j_common_ptr, int) {}

// Makes rows first.. of image white.
void WhitenFrom(QImage& image, JDIMENSION first) {
  for (int y = static_cast<int>(first); y < image.height(); ++y) {
    std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), qRgb(255, 255, 255));
  }
}

void ReadRgbRows(j_decompress_ptr cinfo, uchar* bits, qsizetype stride) {
  JSAMPROW rows[kBatchRows];
  while (cinfo->output_scanline < cinfo->output_height) {
    JDIMENSION first = cinfo->output_scanline;
    JDIMENSION count = std::min(kBatchRows, cinfo->output_height - first);
    for (JDIMENSION i = 0; i < count; ++i) {
      rows[i] = bits + static_cast<qsizetype>(first + i) * stride;
    }
    if (jpeg_read_scanlines(cinfo, rows, count) == 0) {
      return;
    }
  }
}

// inverted: the Adobe convention, 255 meaning no ink.
void CmykRowToRgb32(const JSAMPLE* cmyk, JDIMENSION width, bool inverted, QRgb* out) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
    int flip = inverted ? 0 : 255;
    int c = cmyk[0] ^ flip, m = cmyk[1] ^ flip, y = cmyk[2] ^ flip, k = cmyk[3] ^ flip;
    out[x] = qRgb((c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
  }
}

void ReadCmykRows(j_decompress_ptr cinfo, uchar* bits, qsizetype stride) {
  JSAMPARRAY buffer = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                  JPOOL_IMAGE, cinfo->output_width * 4, kBatchRows);
  bool inverted = cinfo->saw_Adobe_marker;
  while (cinfo->output_scanline < cinfo->output_height) {
    JDIMENSION first = cinfo->output_scanline;
    JDIMENSION count = std::min(kBatchRows, cinfo->output_height - first);
    JDIMENSION got = jpeg_read_scanlines(cinfo, buffer, count);
    if (got == 0) {
      return;
    }
    for (JDIMENSION i = 0; i < got; ++i) {
      auto* out = reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(first + i) * stride);
      CmykRowToRgb32(buffer[i], cinfo->output_width, inverted, out);
    }
  }
}

// A Format_RGB32 image of the given size over a block of its own; null when
// there is no memory for it.
QImage AllocateImage(int width, int height) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  BigBlock pixels = AllocateBigBlock(stride * static_cast<std::size_t>(height));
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

// Allocates image at the header's size and decodes into it. May leave by longjmp.
void DecodeImage(j_decompress_ptr cinfo, QImage& image) {
  bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  cinfo->out_color_space = cmyk ? JCS_CMYK : kRgb32Layout;
  image =
      AllocateImage(static_cast<int>(cinfo->image_width), static_cast<int>(cinfo->image_height));
  if (image.isNull()) {
    ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  }
  jpeg_start_decompress(cinfo);
  uchar* bits = image.bits();
  qsizetype stride = image.bytesPerLine();
  if (cmyk) {
    ReadCmykRows(cinfo, bits, stride);
  } else {
    ReadRgbRows(cinfo, bits, stride);
  }
  WhitenFrom(image, cinfo->output_scanline);
}

// The one frame that calls setjmp; it holds nothing with a destructor.
int Run(Session& session, JpegDecodeJob& job, JpegDecodeStep step) {
  j_decompress_ptr cinfo = &session.Info;
  if (setjmp(session.Errors.Jump)) {
    if (step == JpegDecodeStep::WholeImage) {
      WhitenFrom(*job.Image, cinfo->output_scanline);
    }
    jpeg_destroy_decompress(cinfo);
    return session.Errors.Base.msg_code;
  }
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, job.Data, static_cast<unsigned long>(job.Size));
  jpeg_read_header(cinfo, TRUE);
  job.Width = static_cast<std::int32_t>(cinfo->image_width);
  job.Height = static_cast<std::int32_t>(cinfo->image_height);
  if (std::uint64_t{cinfo->image_width} * cinfo->image_height > kMaxJpegPixels) {
    ERREXIT(cinfo, JERR_IMAGE_TOO_BIG);
  }
  if (step == JpegDecodeStep::WholeImage) {
    DecodeImage(cinfo, *job.Image);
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
  return Run(session, job, step);
}
