// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An image with its own canvas.

#include "platform/canvas.h"
#include "platform/graphic.h"

#include <cstdint>
#include <memory>

// An image with its own canvas; white when created or enlarged. Its size is in
// logical pixels. It holds device pixels at the screen's ratio rounded up to a
// whole number (1 at 1, 2 at 1.25 to 2), taken at its creation: what is drawn
// on it keeps the screen's resolution when it is stretched onto a window, and
// each logical pixel is a square of device pixels.
class TBitmap : public TGraphic {
public:
  TBitmap();
  ~TBitmap() override;
  std::int32_t Width() const override;
  std::int32_t Height() const override;
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);
  TCanvas& Canvas() { return *canvas_; }

protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

private:
  // The sizes asked for; the image stays empty while either is 0.
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::unique_ptr<TSurface> surface_;
  std::unique_ptr<TCanvas> canvas_;
};
