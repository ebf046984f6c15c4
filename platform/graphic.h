// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The base of the pictures a canvas can draw.

#include "platform/rect.h"

#include <cstdint>

class TCanvas;

// A picture that knows its size and can be drawn scaled onto a canvas.
class TGraphic {
public:
  virtual ~TGraphic() = default;
  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;

protected:
  friend class TCanvas;
  // Scales the whole picture onto rect, nearest neighbour. May throw.
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
};
