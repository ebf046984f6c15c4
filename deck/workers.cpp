// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/workers.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vips/vips.h>

namespace {

bool ReadAll(int fd, std::vector<unsigned char>& bytes, int& error) {
  unsigned char block[1 << 16];
  for (;;) {
    ssize_t n = read(fd, block, sizeof block);
    if (n == 0)
      return true;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      error = errno;
      return false;
    }
    bytes.insert(bytes.end(), block, block + n);
  }
}

bool WriteAll(int fd, const std::vector<unsigned char>& bytes, int& error) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

CopyOutcome CopyOne(const CopyTask& task) {
  CopyOutcome outcome;
  std::vector<unsigned char> photo;
  if (!ReadAll(task.Photo, photo, outcome.Error)) {
    outcome.Fault = CopyFault::ReadFailed;
    return outcome;
  }
  outcome.Result = MakeCopyOfBytes(photo.data(), photo.size());
  if (!outcome.Result.Made) {
    outcome.Fault = CopyFault::Refused;
    return outcome;
  }
  if (!WriteAll(task.Copy, outcome.Result.Jpeg, outcome.Error))
    outcome.Fault = CopyFault::WriteFailed;
  outcome.Result.Jpeg.clear();
  return outcome;
}

} // namespace

std::vector<CopyOutcome> MakeCopies(const std::vector<CopyTask>& tasks, const CopyLimits& limits,
                                    const CopyProgress& progress, const std::atomic<bool>* stop) {
  std::vector<CopyOutcome> outcomes(tasks.size());
  for (CopyOutcome& outcome : outcomes)
    outcome.Fault = CopyFault::Stopped;
  std::atomic<std::size_t> next{0};
  std::mutex report;
  int done = 0;
  std::size_t workers =
      std::max<std::size_t>(1, std::min<std::size_t>(limits.Workers, tasks.size()));
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      for (std::size_t i; (!stop || !*stop) && (i = next++) < tasks.size();) {
        outcomes[i] = CopyOne(tasks[i]);
        std::lock_guard<std::mutex> guard(report);
        ++done;
        if (progress)
          progress(done, static_cast<int>(tasks.size()));
      }
      vips_thread_shutdown();
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  return outcomes;
}
