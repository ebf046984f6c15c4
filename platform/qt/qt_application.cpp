// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_application.h"

#include "language/language.h"
#include "platform/exit_codes.h"
#include "platform/graphical_session.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

const char* const kDesktopFileId = "org.example.zwikko";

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
  // session is named, Qt's own words say why it could not be opened, and the
  // program's line what they tell of the cause.
  const SessionNames session = SessionFromEnvironment();
  if (session.Display.empty() && session.WaylandDisplay.empty()) {
    std::fprintf(stderr, "%s\n", kNoGraphicalSession);
  } else {
    for (const std::string& held : *heldBack) {
      std::fprintf(stderr, "%s\n", held.c_str());
    }
    heldBack->push_back(message);
    std::fprintf(stderr, "%s\n%s\n", message.c_str(),
                 PlatformFailureLine(*heldBack, session).c_str());
  }
  std::fflush(stderr);
  ::_exit(kExitNoGraphicalSession);
}

// Qt's own texts (standard buttons, the file dialog) in the session's language.
void TranslateQtTexts() {
  if (SessionLanguage() != Language::German) {
    return;
  }
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (translator->load(QStringLiteral("qtbase_de"), folder) ||
      translator->load(QStringLiteral("qt_de"), folder)) {
    QCoreApplication::installTranslator(translator);
  }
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
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileId));
  // Lives until the process ends: destroying it among the static destructors is unsafe.
  new QApplication(argc, argv);
  qInstallMessageHandler(previous);
  TranslateQtTexts();
  heldBack = nullptr;
  for (const std::string& message : messages) {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}
