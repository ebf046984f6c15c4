// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// The program's own line on standard error when Qt cannot create its platform.

// The line when neither DISPLAY nor WAYLAND_DISPLAY names a graphical session.
extern const char* const kNoGraphicalSession;

// What the environment names of the graphical session.
struct SessionNames {
  std::string Platforms;      // QT_QPA_PLATFORM: platform names separated by ";"
  std::string Display;        // DISPLAY
  std::string WaylandDisplay; // WAYLAND_DISPLAY
  std::string WaylandSocket;  // the socket a Wayland client connects to; empty when unknown
  bool WaylandSocketExists = false;
};

// Expects nothing. Reads the variables, and looks for the Wayland socket.
SessionNames SessionFromEnvironment();

// Expects Qt's lines from a start of its platform that failed, with at least
// one of Display and WaylandDisplay not empty. The line that names the cause
// as far as they show it: the first platform Qt tried is not installed, or
// nobody answers on the X display, or the Wayland socket does not exist;
// otherwise the session that could not be opened, e.g. "(DISPLAY=:1)".
std::string PlatformFailureLine(const std::vector<std::string>& qtSaid,
                                const SessionNames& session);
