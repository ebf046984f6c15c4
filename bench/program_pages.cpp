// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/program_pages.h"

#include "platform/picture/big_block.h"

#include <new>

BareImage BareDecodeInProgramPages(const std::vector<std::uint8_t>& data) {
  return BareDecode(data, [](std::size_t size) {
    BigBlock block = AllocateBigBlock(size, BlockUse::Pixels);
    if (!block) {
      throw std::bad_alloc();
    }
    return std::shared_ptr<std::uint8_t[]>(std::move(block));
  });
}
