// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/worker_pool.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// How long an idle worker may take to leave once its socket is closed, and
// to start, on a busy machine, before its first task's time begins.
constexpr auto Leaving = std::chrono::seconds(1);
constexpr auto Starting = std::chrono::seconds(30);

// A descriptor above the ones a worker starts with, closed on exec.
int Above(int fd) {
  if (fd < 0 || fd > WorkerPageDescriptor)
    return fd;
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, WorkerPageDescriptor + 1);
  close(fd);
  return moved;
}

pid_t Spawn(const std::string& program, int socket, int page, std::int64_t memory, int& error) {
  std::string bytes = std::to_string(memory), parent = std::to_string(getpid());
  char* argv[] = {const_cast<char*>(program.c_str()), bytes.data(), parent.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, socket, WorkerSocket);
  posix_spawn_file_actions_adddup2(&actions, page, WorkerPageDescriptor);
  posix_spawn_file_actions_addclosefrom_np(&actions, WorkerPageDescriptor + 1);
  pid_t pid = -1;
  error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

void Close(int& fd) {
  if (fd >= 0)
    close(fd);
  fd = -1;
}

} // namespace

std::string WorkerProgram() {
  if (const char* set = std::getenv("ZWIKKO_DECK_WORKER"); set && *set)
    return set;
  std::error_code failed;
  std::filesystem::path here =
      std::filesystem::read_symlink("/proc/self/exe", failed).parent_path();
  std::filesystem::path beside = here / "zwikko-deck-worker";
  if (access(beside.c_str(), X_OK) == 0)
    return beside;
  return (here / ZWIKKO_WORKER_FROM_BINDIR / "zwikko-deck-worker").lexically_normal();
}

bool Worker::AllocationFailed() const {
  return page_ && page_->AllocationFailed != 0;
}

bool Worker::Start(std::int64_t memory, int& error) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
    error = errno;
    return false;
  }
  socket_ = Above(ends[0]);
  int child = Above(ends[1]);
  page_fd_ = Above(memfd_create("zwikko-copy-worker", MFD_CLOEXEC));
  void* page = MAP_FAILED;
  if (page_fd_ >= 0 && ftruncate(page_fd_, sizeof(WorkerPage)) == 0)
    page = mmap(nullptr, sizeof(WorkerPage), PROT_READ | PROT_WRITE, MAP_SHARED, page_fd_, 0);
  error = errno;
  if (socket_ >= 0 && child >= 0 && page != MAP_FAILED) {
    page_ = new (page) WorkerPage{};
    pid_ = Spawn(WorkerProgram(), child, page_fd_, memory, error);
  }
  close(child);
  if (pid_ > 0) {
    ready_ = false;
    started_ = std::chrono::steady_clock::now();
    return true;
  }
  End(false);
  return false;
}

bool Worker::Hand(std::size_t index, const CopyTask& task, std::chrono::seconds time) {
  task_ = static_cast<std::ptrdiff_t>(index);
  handed_ = std::chrono::steady_clock::now();
  time_ = time;
  page_->AllocationFailed = 0;
  char byte = 0;
  iovec data{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  cmsghdr* header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(2 * sizeof(int));
  const int fds[2] = {task.Photo, task.Copy};
  std::memcpy(CMSG_DATA(header), fds, sizeof fds);
  ssize_t sent;
  do
    sent = sendmsg(socket_, &message, MSG_NOSIGNAL);
  while (sent < 0 && errno == EINTR);
  return sent == 1;
}

std::chrono::steady_clock::time_point Worker::Deadline() const {
  if (!ready_)
    return started_ + Starting + time_;
  return std::max(handed_, ready_at_) + time_;
}

Worker::Heard Worker::Listen(CopyOutcome& outcome) {
  WorkerReport report;
  ssize_t n;
  do
    n = recv(socket_, &report, sizeof report, MSG_DONTWAIT);
  while (n < 0 && errno == EINTR);
  if (n == 1 && !ready_) {
    ready_ = true;
    ready_at_ = std::chrono::steady_clock::now();
    return Heard::Ready;
  }
  const auto fault = static_cast<CopyFault>(report.Fault);
  const auto why = static_cast<Refusal>(report.Why);
  if (!ready_ || n != sizeof report ||
      report.Fault > static_cast<std::uint8_t>(CopyFault::ReadFailed) ||
      report.Why > static_cast<std::uint8_t>(Refusal::Damaged) || report.Width < 0 ||
      report.Height < 0 || (fault == CopyFault::Refused) == (why == Refusal::None))
    return Heard::Nothing;
  outcome = CopyOutcome{};
  outcome.Fault = fault;
  outcome.Error = report.Error;
  outcome.Warnings = report.Warnings;
  outcome.Result.Made = fault == CopyFault::None;
  outcome.Result.Why = why;
  outcome.Result.Seen = report.Seen;
  outcome.Result.Width = report.Width;
  outcome.Result.Height = report.Height;
  task_ = -1;
  return Heard::Answer;
}

void Worker::End(bool kill) {
  Close(socket_);
  if (pid_ > 0) {
    if (kill)
      ::kill(pid_, SIGKILL);
    auto until = std::chrono::steady_clock::now() + Leaving;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  pid_ = -1;
  task_ = -1;
  if (page_)
    munmap(page_, sizeof(WorkerPage));
  page_ = nullptr;
  Close(page_fd_);
}
