// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/layout.h"

TBoardLayout ComputeLayout(std::int32_t outerWidth) {
  TBoardLayout layout;
  layout.CellSize = (outerWidth - LayoutReserve) / LayoutCells;
  layout.OriginX = layout.CellSize / 2;
  layout.OriginY = layout.CellSize / 2;
  return layout;
}

namespace {

// trunc(base + offset), the sum formed in 32-bit floating point.
std::int32_t TruncatedSum(std::int32_t base, float offset) {
  return static_cast<std::int32_t>(static_cast<float>(base) + offset);
}

} // namespace

TRect FitPicture(const TBoardLayout& layout, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height) {
  const std::int32_t cell = layout.CellSize;
  const TRect area = layout.PictureArea(x, y);
  if (width > height) {
    const std::int32_t q = (cell * height) / width;
    const float m = static_cast<float>(cell - q) * 0.5f;
    return Rect(area.Left, TruncatedSum(area.Top, m), area.Right, TruncatedSum(area.Bottom, -m));
  }
  const std::int32_t q = (cell * width) / height;
  const float m = static_cast<float>(cell - q) * 0.5f;
  return Rect(TruncatedSum(area.Left, m), area.Top, TruncatedSum(area.Right, -m), area.Bottom);
}
