// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_application.h"

#include "platform/exit_codes.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

const char* const kNoGraphicalSession =
    "zwikko: keine grafische Sitzung gefunden (DISPLAY/WAYLAND_DISPLAY nicht gesetzt oder nicht "
    "erreichbar) / no graphical session found (DISPLAY/WAYLAND_DISPLAY not set or not reachable)";

namespace {

// What Qt says while the application object is made: kept back, since a
// platform that cannot start first warns at length and then gives up.
std::vector<std::string>* heldBack = nullptr;

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt would abort now; there is no window to show an error box in.
    std::fprintf(stderr, "%s\n", kNoGraphicalSession);
    std::fflush(stderr);
    ::_exit(kExitNoGraphicalSession);
  }
  heldBack->push_back(qFormatLogMessage(type, context, text).toStdString());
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
