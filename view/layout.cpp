// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/layout.h"

#include <algorithm>

TBoardLayout ComputeLayout(std::int32_t outerWidth) {
  TBoardLayout layout;
  layout.CellSize = (outerWidth - LayoutReserve) / LayoutCells;
  layout.OriginX = layout.CellSize / 2;
  layout.OriginY = layout.CellSize / 2;
  return layout;
}

std::int64_t BoardBottom(const TBoardLayout& layout) {
  return std::int64_t{layout.OriginY} + std::int64_t{BoardSize} * layout.CellPitch();
}

std::int64_t TallestStackBottom(const TBoardLayout& layout) {
  const std::int64_t cell = layout.CellSize;
  return std::int64_t{layout.OriginY} + CardGap + cell / StackShiftDivisor +
         (std::int64_t{PairCount - 1} * cell) / StackShiftDivisor + layout.CardSize();
}

namespace {

// The largest outer width whose layout has a cell of cell; truncation toward
// zero widens the range of widths of a cell of 0 and narrows those of a
// negative one.
std::int32_t WidestFor(std::int32_t cell) {
  return LayoutReserve + LayoutCells * cell + (cell >= 0 ? LayoutCells - 1 : 0);
}

} // namespace

std::int32_t FittedWidth(std::int32_t outerWidth, std::int32_t clientHeight) {
  const auto fits = [clientHeight](const TBoardLayout& layout) {
    return BoardBottom(layout) <= clientHeight && TallestStackBottom(layout) <= clientHeight;
  };
  const TBoardLayout asWide = ComputeLayout(outerWidth);
  if (fits(asWide)) {
    return outerWidth;
  }
  // The board ends about 6.5 cells and 72 pixels down: start just above that
  // estimate and step down to the largest cell that fits. Both bottoms grow with
  // the cell, and a cell of -12 ends both above 0.
  std::int32_t cell = std::min<std::int32_t>(
      asWide.CellSize - 1, (clientHeight - 6 * (CardGap + 2 * CardBorder)) * 2 / 13 + 1);
  while (!fits(ComputeLayout(WidestFor(cell)))) {
    --cell;
  }
  return WidestFor(cell);
}

TBoardLayout ComputeFittedLayout(std::int32_t outerWidth, std::int32_t clientHeight) {
  const std::int32_t fitted = FittedWidth(outerWidth, clientHeight);
  TBoardLayout layout = ComputeLayout(fitted);
  layout.OriginX += (outerWidth - fitted) / 2;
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
