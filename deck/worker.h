// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/copy.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The two ends of a copy worker: the deck sends a task as a message carrying
// two descriptors (the photo open for reading, the copy open for writing) over
// a sequenced-packet socket, and the worker answers with one WorkerReport. A
// worker's first message, of one byte, says that it is ready: in its sandbox.

// The descriptors a worker program starts with, besides the standard three.
constexpr int WorkerSocket = 3;
constexpr int WorkerPageDescriptor = 4;

// A page both ends map: the worker marks an allocation it was refused, which
// the deck reads even after the worker died of it.
struct WorkerPage {
  std::atomic<std::int32_t> AllocationFailed;
};
static_assert(std::atomic<std::int32_t>::is_always_lock_free);

// What a task gave; the values of Fault and Why are CopyFault's and Refusal's.
struct WorkerReport {
  std::uint8_t Fault = 0;
  std::uint8_t Why = 0;
  std::int32_t Error = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Warnings = 0;
  Likeness Seen;
};
static_assert(std::is_trivially_copyable_v<WorkerReport>);

using CopyMaker = CopyResult (*)(const void* data, std::size_t size);

// Expects photo open for reading and copy open for writing. Reads the photo
// whole, makes its copy with make and writes it to copy; page, where given,
// tells a refusal for lack of memory from a damaged photo. Closes neither.
WorkerReport CopyBetween(int photo, int copy, CopyMaker make, WorkerPage* page);

// Expects socket to be the worker's end and the sandbox entered. Says it is
// ready, then answers tasks until the deck closes its end; closes each task's
// descriptors. Returns the process's exit code.
int ServeCopies(int socket, CopyMaker make, WorkerPage* page);

// Expects StartImageLibrary to have run. Copies one small photo of every
// format once, so that every decoder has loaded what it needs before the
// sandbox closes the files.
void WarmUpDecoders();
