// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_application.h"

#include "platform/exit_codes.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

const char* const kNoGraphicalSession =
    "zwikko: keine grafische Sitzung gefunden (weder DISPLAY noch WAYLAND_DISPLAY gesetzt) / "
    "no graphical session found (neither DISPLAY nor WAYLAND_DISPLAY set)";

namespace {

// The session variables that are set and not empty, as "NAME=value, ...".
std::string NamedSession() {
  std::string named;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      named += (named.empty() ? "" : ", ") + std::string(name) + "=" + value;
    }
  }
  return named;
}

} // namespace

std::string SessionNotOpened() {
  const std::string named = "(" + NamedSession() + ")";
  return "zwikko: die grafische Sitzung " + named + " konnte nicht geöffnet werden / " +
         "could not open the graphical session " + named;
}

namespace {

// What Qt says while the application object is made: kept back, since a
// platform that cannot start first warns at length and then gives up.
std::vector<std::string>* heldBack = nullptr;

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::string message = qFormatLogMessage(type, context, text).toStdString();
  if (type != QtFatalMsg) {
    heldBack->push_back(message);
    return;
  }
  // Qt would abort now; there is no window to show an error box in. Where a
  // session is named, Qt's own words say why it could not be opened.
  if (NamedSession().empty()) {
    std::fprintf(stderr, "%s\n", kNoGraphicalSession);
  } else {
    for (const std::string& held : *heldBack) {
      std::fprintf(stderr, "%s\n", held.c_str());
    }
    std::fprintf(stderr, "%s\n%s\n", message.c_str(), SessionNotOpened().c_str());
  }
  std::fflush(stderr);
  ::_exit(kExitNoGraphicalSession);
}

} // namespace

void EnsureQtApplication() {
  if (QCoreApplication::instance() != nullptr) {
    return;
  }
  // Qt keeps references to argc and argv for the application's whole life.
  static int argc = 1;
  static char name[] = "zwikko";
  static char* argv[] = {name, nullptr};
  std::vector<std::string> messages;
  heldBack = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(HoldBack);
  // Lives until the process ends: destroying it among the static destructors is unsafe.
  new QApplication(argc, argv);
  qInstallMessageHandler(previous);
  heldBack = nullptr;
  for (const std::string& message : messages) {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}
