// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The walls around a process that decodes photos it was handed: what a
// decoder taken over by a crafted photo could still do is read and write the
// descriptors it holds, compute, allocate within its limit and start threads.

// Expects bytes > 0. Changes the process's address-space limit (soft and
// hard) to bytes, or to the hard limit already in force where that is lower.
// False with errno set when the kernel refused.
bool LimitAddressSpace(std::int64_t bytes);

// Expects every library the process uses to have started and opened what it
// needs. Changes the process for good: opening a file by name, a socket, exec,
// fork, changing files by name, raising a limit and signalling another process
// fail with EPERM from here on; threads may still be started. False with
// errno set when the filter could not be installed (nothing has changed then).
bool EnterSandbox();
