// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/jpeg.h"

#include "platform/picture/big_block.h"
#include "platform/picture/memory_room.h"
#include "platform/picture/qt/qt_jpeg_decoder.h"
#include "platform/qt/qt_surface.h"

#include <QImage>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Files above this size are refused unread: no card picture comes near it.
constexpr std::int64_t kMaxFileBytes = std::int64_t{256} << 20;

// Closes a file descriptor when it goes.
struct FileDescriptor {
  int Fd;
  ~FileDescriptor() { ::close(Fd); }
};

// A file's bytes. The block is not cleared before the file is read into it:
// clearing a photo's megabytes first would cost a good part of the read.
struct FileBytes {
  BigBlock Bytes;
  std::size_t Size = 0;
};

// Reads the whole regular file. Throws EFOpenError when it cannot be opened or
// read or is no regular file (a FIFO or a device is never waited on),
// Exception when it is larger than kMaxFileBytes, and EOutOfMemory when it
// would not fit in memory.
FileBytes ReadWholeFile(const std::string& fileName) {
  int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    throw EFOpenError(fileName);
  }
  FileDescriptor file{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    throw EFOpenError(fileName);
  }
  if (info.st_size > kMaxFileBytes) {
    throw Exception("Datei " + fileName + " ist zu groß");
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  if (!FitsInMemory(size)) {
    throw EOutOfMemory();
  }
  FileBytes data{AllocateBigBlock(size, BlockUse::FileBytes), 0};
  if (!data.Bytes) {
    throw EOutOfMemory();
  }
  std::size_t& got = data.Size;
  while (got < size) {
    ssize_t n = ::read(fd, data.Bytes.get() + got, size - got);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      throw EFOpenError(fileName);
    }
    if (n == 0) {
      break; // the file was shortened meanwhile: take what there is
    }
    got += static_cast<std::size_t>(n);
  }
  return data;
}

} // namespace

EJPEG::EJPEG(int code) : Exception("JPEG-Fehler #" + std::to_string(code)), code_(code) {}

struct TJPEGImage::Impl {
  FileBytes Data; // the file's bytes, until the first drawing has decoded them
  std::int32_t HeaderWidth = 0;
  std::int32_t HeaderHeight = 0;
  bool Decoded = false;
  QImage Image; // the decoded picture; null until decoded, or when decoding found no size
};

TJPEGImage::TJPEGImage() : impl_(std::make_unique<Impl>()) {}

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromFile(const std::string& fileName) {
  FileBytes data = ReadWholeFile(fileName);
  JpegDecodeJob job;
  job.Data = data.Bytes.get();
  job.Size = data.Size;
  if (data.Size > 0) {
    if (int code = RunJpegDecoder(job, JpegDecodeStep::HeaderOnly)) {
      if (job.OutOfMemory) {
        throw EOutOfMemory();
      }
      throw EJPEG(code);
    }
  }
  impl_ = std::make_unique<Impl>();
  impl_->Data = std::move(data);
  impl_->HeaderWidth = job.Width;
  impl_->HeaderHeight = job.Height;
}

std::int32_t TJPEGImage::Width() const {
  return impl_->Decoded ? impl_->Image.width() : impl_->HeaderWidth;
}

std::int32_t TJPEGImage::Height() const {
  return impl_->Decoded ? impl_->Image.height() : impl_->HeaderHeight;
}

bool TJPEGImage::Decoded() const {
  return impl_->Decoded;
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) {
  if (!impl_->Decoded) {
    // Marked first: a failure below is raised once and never decoded again.
    impl_->Decoded = true;
    if (impl_->Data.Size > 0) {
      // The bytes are read this once: they go when the decoding ends, however it ends.
      const FileBytes data = std::exchange(impl_->Data, FileBytes{});
      JpegDecodeJob job;
      job.Data = data.Bytes.get();
      job.Size = data.Size;
      job.Image = &impl_->Image;
      if (int code = RunJpegDecoder(job, JpegDecodeStep::WholeImage)) {
        if (job.OutOfMemory) {
          // As if the decoder had failed before it knew the size.
          impl_->Image = QImage();
          throw EOutOfMemory();
        }
        throw EJPEG(code);
      }
    }
  }
  if (!impl_->Image.isNull()) {
    StretchImage(canvas, rect, impl_->Image);
  }
}
