// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/workers.h"

#include "deck/worker_pool.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// More workers than this gain nothing on a desktop and cost memory.
constexpr int MostWorkers = 8;
// How often a raised stop flag is looked at while copies are under way.
constexpr auto StopLook = std::chrono::milliseconds(100);

std::size_t PoolSize(const CopyLimits& limits, std::size_t tasks) {
  std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::size_t wanted = static_cast<std::size_t>(std::clamp(limits.Workers, 1, MostWorkers));
  return std::max<std::size_t>(1, std::min({wanted, cores, tasks}));
}

CopyOutcome Faulted(CopyFault fault, int error = 0) {
  CopyOutcome outcome;
  outcome.Fault = fault;
  outcome.Error = error;
  return outcome;
}

// The time until the nearest deadline of a busy worker, at most StopLook.
int PollTimeout(const std::vector<Worker>& pool) {
  auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(StopLook);
  for (const Worker& worker : pool) {
    if (worker.Busy())
      wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                worker.Deadline() - Clock::now()));
  }
  return static_cast<int>(std::max<std::int64_t>(0, wait.count()));
}

class Run {
public:
  Run(const std::vector<CopyTask>& tasks, const CopyLimits& limits, const CopyProgress& progress)
      : tasks_(tasks), limits_(limits), progress_(progress), outcomes_(tasks.size()),
        pool_(PoolSize(limits, tasks.size())) {
    for (CopyOutcome& outcome : outcomes_)
      outcome.Fault = CopyFault::Stopped;
  }
  ~Run() {
    for (Worker& worker : pool_)
      worker.End(worker.Busy());
  }

  // Hands every idle worker the next task; false when none is under way.
  bool HandOut() {
    for (Worker& worker : pool_) {
      while (!worker.Busy() && next_ < tasks_.size())
        Give(worker, next_++);
    }
    return std::any_of(pool_.begin(), pool_.end(), [](const Worker& w) { return w.Busy(); });
  }

  // Waits for the next answer or deadline and takes what came.
  void Collect() {
    std::vector<pollfd> waiting;
    for (const Worker& worker : pool_)
      waiting.push_back({worker.Busy() ? worker.Socket() : -1, POLLIN, 0});
    poll(waiting.data(), waiting.size(), PollTimeout(pool_));
    for (std::size_t i = 0; i < pool_.size(); ++i) {
      Worker& worker = pool_[i];
      if (!worker.Busy())
        continue;
      if (waiting[i].revents) {
        std::size_t task = worker.Task();
        CopyOutcome outcome;
        Worker::Heard heard = worker.Listen(outcome);
        if (heard == Worker::Heard::Answer)
          Finish(task, outcome);
        else if (heard == Worker::Heard::Nothing)
          Lost(worker);
      } else if (Clock::now() >= worker.Deadline()) {
        Finish(worker.Task(), Faulted(CopyFault::TimedOut));
        worker.End(true);
      }
    }
  }

  // Ends the copies under way; their tasks stay Stopped.
  void Abandon() {
    for (Worker& worker : pool_)
      worker.End(true);
  }

  std::vector<CopyOutcome> Outcomes() { return std::move(outcomes_); }

private:
  // Gives a task to an idle worker; a worker that died while idle is
  // replaced once.
  void Give(Worker& worker, std::size_t task) {
    if (fcntl(tasks_[task].Photo, F_GETFD) < 0)
      return Finish(task, Faulted(CopyFault::ReadFailed, EBADF));
    if (fcntl(tasks_[task].Copy, F_GETFD) < 0)
      return Finish(task, Faulted(CopyFault::WriteFailed, EBADF));
    for (int tries = 0; tries < 2; ++tries) {
      int error = 0;
      if (!worker.Running() && !worker.Start(limits_.MemoryBytes, error))
        return Finish(task, Faulted(CopyFault::Crashed, error));
      if (worker.Hand(task, tasks_[task], std::chrono::seconds(limits_.Seconds)))
        return;
      worker.End(true);
    }
    Finish(task, Faulted(CopyFault::Crashed));
  }

  // A worker that died with its task: the task is lost with it.
  void Lost(Worker& worker) {
    std::size_t task = worker.Task();
    bool memory = worker.AllocationFailed();
    worker.End(true);
    Finish(task, Faulted(memory ? CopyFault::OutOfMemory : CopyFault::Crashed));
  }

  void Finish(std::size_t task, const CopyOutcome& outcome) {
    outcomes_[task] = outcome;
    ++done_;
    if (progress_)
      progress_(done_, static_cast<int>(tasks_.size()));
  }

  const std::vector<CopyTask>& tasks_;
  const CopyLimits& limits_;
  const CopyProgress& progress_;
  std::vector<CopyOutcome> outcomes_;
  std::vector<Worker> pool_;
  std::size_t next_ = 0;
  int done_ = 0;
};

} // namespace

std::vector<CopyOutcome> MakeCopies(const std::vector<CopyTask>& tasks, const CopyLimits& limits,
                                    const CopyProgress& progress, const std::atomic<bool>* stop) {
  Run run(tasks, limits, progress);
  for (;;) {
    if (stop && *stop) {
      run.Abandon();
      break;
    }
    if (!run.HandOut())
      break;
    run.Collect();
  }
  return run.Outcomes();
}
