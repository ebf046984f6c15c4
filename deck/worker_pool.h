// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/worker.h"
#include "deck/workers.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <sys/types.h>

// The deck's end of one copy worker: a child process running the worker
// program, its socket and the page it marks when refused memory.
class Worker {
public:
  Worker() = default;
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  ~Worker() { End(true); }

  bool Running() const { return pid_ > 0; }
  bool Busy() const { return Running() && task_ >= 0; }
  std::size_t Task() const { return static_cast<std::size_t>(task_); }
  int Socket() const { return socket_; }
  // Whether the worker was refused memory during its task.
  bool AllocationFailed() const;

  // Expects !Running(). Starts the worker program within memory bytes of
  // address space; false with error set when it could not be started.
  bool Start(std::int64_t memory, int& error);
  // Expects Running() and !Busy(). Sends the task numbered index, to be done
  // within time of the worker's being ready; the worker is busy with it from
  // here, also when false says that it could not be sent.
  bool Hand(std::size_t index, const CopyTask& task, std::chrono::seconds time);
  // What a busy worker said when its socket became readable.
  enum class Heard {
    Answer,  // outcome holds its task's outcome; the worker is idle
    Ready,   // it has started and entered its sandbox
    Nothing, // it died, or said something no worker says
  };
  Heard Listen(CopyOutcome& outcome);
  // When the task under way is overdue: its time after the worker was ready,
  // or after the time a worker may take to start.
  std::chrono::steady_clock::time_point Deadline() const;
  // Ends the worker (at once when kill, else when it has seen its socket
  // close) and waits for it; nothing of it is left after.
  void End(bool kill);

private:
  pid_t pid_ = -1;
  int socket_ = -1;
  int page_fd_ = -1;
  WorkerPage* page_ = nullptr;
  std::ptrdiff_t task_ = -1;
  bool ready_ = false;
  std::chrono::steady_clock::time_point started_{}, handed_{}, ready_at_{};
  std::chrono::seconds time_{};
};

// The worker program: $ZWIKKO_DECK_WORKER where set, else zwikko-deck-worker
// beside this program (the build tree), else where it is installed.
std::string WorkerProgram();
