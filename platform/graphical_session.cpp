// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/graphical_session.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

const char* const kNoGraphicalSession =
    "zwikko: keine grafische Sitzung gefunden (weder DISPLAY noch WAYLAND_DISPLAY gesetzt) / "
    "no graphical session found (neither DISPLAY nor WAYLAND_DISPLAY set)";

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The name in the first of Qt's lines that says a platform plugin could not be
// found (notFound true) or not be loaded; empty when no line says so.
std::string FirstFailedPlugin(const std::vector<std::string>& qtSaid, bool& notFound) {
  static const std::string kFind = "Could not find the Qt platform plugin \"";
  static const std::string kLoad = "Could not load the Qt platform plugin \"";
  for (const std::string& line : qtSaid) {
    for (const std::string* start : {&kFind, &kLoad}) {
      const std::size_t at = line.find(*start);
      if (at == std::string::npos) {
        continue;
      }
      const std::size_t from = at + start->size();
      notFound = start == &kFind;
      return line.substr(from, line.find('"', from) - from);
    }
  }
  return {};
}

bool Said(const std::vector<std::string>& qtSaid, const std::string& words) {
  for (const std::string& line : qtSaid) {
    if (line.find(words) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Whether plugin is one of the names in QT_QPA_PLATFORM ("name:options;name").
bool NamedIn(const std::string& platforms, const std::string& plugin) {
  std::size_t from = 0;
  while (from <= platforms.size()) {
    const std::size_t end = std::min(platforms.find(';', from), platforms.size());
    const std::string entry = platforms.substr(from, end - from);
    if (entry.substr(0, entry.find(':')) == plugin) {
      return true;
    }
    from = end + 1;
  }
  return false;
}

std::string NotOpened(const SessionNames& session) {
  std::string named;
  if (!session.Display.empty()) {
    named = "DISPLAY=" + session.Display;
  }
  if (!session.WaylandDisplay.empty()) {
    named += (named.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + session.WaylandDisplay;
  }
  named = "(" + named + ")";
  return "zwikko: die grafische Sitzung " + named + " konnte nicht geöffnet werden / " +
         "could not open the graphical session " + named;
}

} // namespace

SessionNames SessionFromEnvironment() {
  SessionNames session{
      Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), {}, false};
  // As Wayland's client library finds it: a path, or a name in XDG_RUNTIME_DIR.
  const std::string name = session.WaylandDisplay.empty() ? "wayland-0" : session.WaylandDisplay;
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  if (name.front() == '/') {
    session.WaylandSocket = name;
  } else if (!runtime.empty()) {
    session.WaylandSocket = runtime + "/" + name;
  }
  struct stat status {};
  session.WaylandSocketExists = !session.WaylandSocket.empty() &&
                                stat(session.WaylandSocket.c_str(), &status) == 0 &&
                                S_ISSOCK(status.st_mode);
  return session;
}

std::string PlatformFailureLine(const std::vector<std::string>& qtSaid,
                                const SessionNames& session) {
  bool notFound = false;
  const std::string plugin = FirstFailedPlugin(qtSaid, notFound);
  if (!plugin.empty() && notFound) {
    if (NamedIn(session.Platforms, plugin)) {
      return "zwikko: das Qt-Plattformmodul „" + plugin +
             "“ aus QT_QPA_PLATFORM ist nicht installiert / the Qt platform plugin \"" + plugin +
             "\" named in QT_QPA_PLATFORM is not installed";
    }
    return "zwikko: das Qt-Plattformmodul „" + plugin +
           "“ ist nicht installiert / the Qt platform plugin \"" + plugin + "\" is not installed";
  }
  if (plugin == "xcb" && !session.Display.empty() && Said(qtSaid, "could not connect to display")) {
    return "zwikko: auf der Anzeige DISPLAY=" + session.Display +
           " antwortet niemand / nobody answers on the display DISPLAY=" + session.Display;
  }
  if (plugin.rfind("wayland", 0) == 0 && !session.WaylandSocket.empty() &&
      !session.WaylandSocketExists) {
    const std::string socket =
        session.WaylandSocket +
        (session.WaylandDisplay.empty() ? "" : " (WAYLAND_DISPLAY=" + session.WaylandDisplay + ")");
    return "zwikko: der Wayland-Socket " + socket + " fehlt / the Wayland socket " + socket +
           " does not exist";
  }
  return NotOpened(session);
}
