// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/copy.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// Copies made several at a time, each in a worker process of its own (the
// program zwikko-deck-worker) that may open no file, reach no network and
// start no program: a photo comes in as a descriptor open for reading, its
// copy goes out to a descriptor open for writing (an empty file the caller
// renames into place once the copy is good). A worker that crashes, hangs or
// runs out of memory costs its photo, not the run.

struct CopyTask {
  int Photo = -1; // open for reading, at offset 0; owned by the caller
  int Copy = -1;  // open for writing, empty; owned by the caller
};

// Why a task gave no copy, when it gave none.
enum class CopyFault {
  None,        // the copy was written
  Refused,     // the photo's own fault: Result.Why says what the decoder found
  OutOfMemory, // the copy needed more memory than it may take
  WriteFailed, // the copy could not be written (Error holds errno)
  ReadFailed,  // the photo could not be read (Error holds errno)
  Crashed,     // the decoder died, or its worker could not start (Error holds errno)
  TimedOut,    // the decoder took longer than it may
  Stopped,     // not started: the stop flag was raised
};

struct CopyOutcome {
  CopyFault Fault = CopyFault::None;
  CopyResult Result; // Made, Why, Seen, Width and Height; its Jpeg stays empty
  int Error = 0;
  int Warnings = 0; // the decoder's warnings about the photo
};

struct CopyLimits {
  int Workers = 4;                      // copies under way at once (at most 8 and the cores)
  std::int64_t MemoryBytes = 1ll << 30; // a worker's address space
  int Seconds = 60;                     // a copy's time
};

// Called with the tasks done so far and their number, one call at a time.
using CopyProgress = std::function<void(int done, int total)>;

// Makes every task's copy, at most limits.Workers at once; one outcome per
// task, in the tasks' order. Raising stop ends the workers: the tasks not yet
// done stay Stopped. Leaves no process and no descriptor of its own behind.
std::vector<CopyOutcome> MakeCopies(const std::vector<CopyTask>& tasks, const CopyLimits& limits,
                                    const CopyProgress& progress, const std::atomic<bool>* stop);
