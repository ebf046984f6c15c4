// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Memory laid out as well as this machine allows for reading a few pixels from
// each of many rows: one mapping of its own, aligned to huge pages, marked for
// them and faulted in whole. The references of the benchmarks keep their
// pictures here, independently of how the program allocates its own.

#include <cstddef>
#include <cstdint>
#include <memory>

// size bytes, not cleared; throws std::bad_alloc when the mapping fails.
std::shared_ptr<std::uint8_t[]> AllocateHugePages(std::size_t size);
