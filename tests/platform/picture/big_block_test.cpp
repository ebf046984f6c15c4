// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/big_block.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

// Every kind of block holds the bytes asked for, writable to the last one, and
// counts them while it lives: small ones from the heap, large ones mapped, the
// last page of a file's tail included.
TEST(BigBlockTest, HoldsAndCountsTheBytesAskedForWhileItLives) {
  const struct {
    const char* name;
    std::size_t size;
    BlockUse use;
  } cases[] = {
      {"small pixels", 100, BlockUse::Pixels},
      {"small file", 2 * MiB - 1, BlockUse::FileBytes},
      {"large pixels", 6 * MiB + 12345, BlockUse::Pixels},
      {"large file, short tail", 4 * MiB + 4097, BlockUse::FileBytes},
      {"large file, long tail", 4 * MiB + MiB + 1, BlockUse::FileBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = BigBlocksHeld();
    {
      BigBlock block = AllocateBigBlock(c.size, c.use);
      ASSERT_TRUE(block);
      EXPECT_EQ(BigBlocksHeld(), before + c.size);
      block[0] = 1;
      block[c.size - 1] = 2;
      EXPECT_EQ(block[0] + block[c.size - 1], 3);
    }
    EXPECT_EQ(BigBlocksHeld(), before);
  }
}

} // namespace
