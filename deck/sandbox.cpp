// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/sandbox.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Calls that fail with EPERM whatever their arguments: every way to a file by
// its name, to the network, to another program or process, and to the kernel's
// ways around a filter (io_uring opens files without a system call of its own).
// clang-format off
const char* const Denied[] = {
    // files by name
    "open", "openat", "openat2", "creat", "open_by_handle_at", "name_to_handle_at",
    "open_tree", "fsopen", "fspick", "move_mount", "mount", "umount2", "pivot_root", "chroot",
    "unlink", "unlinkat", "rename", "renameat", "renameat2", "link", "linkat", "symlink",
    "symlinkat", "mkdir", "mkdirat", "rmdir", "mknod", "mknodat", "chmod", "fchmod", "fchmodat",
    "chown", "fchown", "lchown", "fchownat", "truncate", "setxattr", "lsetxattr", "fsetxattr",
    "removexattr", "lremovexattr", "fremovexattr", "utime", "utimes", "utimensat", "futimesat",
    // the network
    "socket", "socketpair", "connect", "bind", "listen", "accept", "accept4",
    // other programs and processes
    "execve", "execveat", "fork", "vfork", "ptrace", "process_vm_readv", "process_vm_writev",
    "tkill", "pidfd_open", "pidfd_getfd", "pidfd_send_signal", "process_madvise", "kcmp",
    // the kernel's ways around a filter, and the machine's settings
    "setrlimit", "unshare", "setns", "io_uring_setup", "io_uring_enter", "io_uring_register",
    "bpf", "perf_event_open", "userfaultfd", "keyctl", "add_key", "request_key",
    "init_module", "finit_module", "delete_module", "kexec_load", "kexec_file_load", "reboot",
    "swapon", "swapoff", "acct", "quotactl", "sethostname", "setdomainname",
};
// clang-format on

using Filter = std::unique_ptr<void, decltype(&seccomp_release)>;

bool Deny(const Filter& filter, const char* name) {
  int call = seccomp_syscall_resolve_name(name);
  // A call this kernel's headers do not know cannot be made either.
  if (call == __NR_SCMP_ERROR)
    return true;
  return seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(EPERM), call, 0) == 0;
}

// A condition on a call's argument number index.
scmp_arg_cmp Argument(unsigned index, scmp_compare op, scmp_datum_t a, scmp_datum_t b = 0) {
  return scmp_arg_cmp{index, op, a, b};
}

// The calls allowed only with some arguments: clone for a thread, not a
// process; clone3, whose flags a filter cannot see, is answered "not there",
// which makes the C library start its threads through clone. Limits may be
// read, not set; signals go to this process only; no typing into a terminal.
bool DenyByArguments(const Filter& filter) {
  const scmp_datum_t self = static_cast<scmp_datum_t>(getpid());
  void* f = filter.get();
  return seccomp_rule_add(f, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                          Argument(0, SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)) == 0 &&
         seccomp_rule_add(f, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0 &&
         seccomp_rule_add(f, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(prlimit64), 1,
                          Argument(2, SCMP_CMP_NE, 0)) == 0 &&
         seccomp_rule_add(f, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(kill), 1,
                          Argument(0, SCMP_CMP_NE, self)) == 0 &&
         seccomp_rule_add(f, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(rt_sigqueueinfo), 1,
                          Argument(0, SCMP_CMP_NE, self)) == 0 &&
         seccomp_rule_add(f, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(rt_tgsigqueueinfo), 1,
                          Argument(0, SCMP_CMP_NE, self)) == 0 &&
         seccomp_rule_add(f, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(tgkill), 1,
                          Argument(0, SCMP_CMP_NE, self)) == 0 &&
         seccomp_rule_add(f, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(ioctl), 1,
                          Argument(1, SCMP_CMP_EQ, TIOCSTI)) == 0;
}

} // namespace

bool LimitAddressSpace(std::int64_t bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0)
    return false;
  rlim_t wanted = static_cast<rlim_t>(bytes);
  if (limit.rlim_max != RLIM_INFINITY)
    wanted = std::min(wanted, limit.rlim_max);
  limit.rlim_cur = limit.rlim_max = wanted;
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

bool EnterSandbox() {
  // Calls of another architecture's numbering end the process.
  Filter filter(seccomp_init(SCMP_ACT_ALLOW), &seccomp_release);
  if (!filter) {
    errno = ENOMEM;
    return false;
  }
  for (const char* name : Denied) {
    if (!Deny(filter, name)) {
      errno = EINVAL;
      return false;
    }
  }
  if (!DenyByArguments(filter)) {
    errno = EINVAL;
    return false;
  }
  int failed = seccomp_load(filter.get());
  if (failed != 0) {
    errno = -failed;
    return false;
  }
  return true;
}
