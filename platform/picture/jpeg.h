// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/graphic.h"
#include "platform/rect.h"

#include <cstdint>
#include <memory>
#include <string>

// A fatal error of the JPEG library: "JPEG-Fehler #<code>" with the library's message code.
class EJPEG : public Exception {
public:
  explicit EJPEG(int code);
  int Code() const { return code_; }

private:
  int code_;
};

// A JPEG picture. Loading reads the whole file and parses only its header and
// its Exif orientation; the first drawing decodes the image at full size,
// turned upright as the orientation says, and keeps it for every later drawing
// (the file's bytes, never read again, go then).
// A failure while decoding keeps what was decoded (lines not reached are
// white), raises EJPEG once, and the picture is never decoded again. An image
// that would not fit in memory (MemoryRoom) is not allocated: the drawing
// raises EOutOfMemory once and the picture stays 0 x 0.
class TJPEGImage : public TGraphic {
public:
  TJPEGImage();
  ~TJPEGImage() override;

  // Throws EFOpenError when the file cannot be opened or is no regular file,
  // Exception for a file over 256 MiB (left unread), EOutOfMemory for one that
  // does not fit in memory, EJPEG for a bad header or one declaring more than
  // 2^28 pixels. A file of 0 bytes loads as a 0 x 0 picture. On failure the
  // picture stays as it was.
  void LoadFromFile(const std::string& fileName);

  // From the header after loading, upright; from the kept image once decoded.
  std::int32_t Width() const override;
  std::int32_t Height() const override;

  // True once the first drawing has decoded (or tried to decode) the data.
  bool Decoded() const;

protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
