// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/desktop_session.h"

#include "language/language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace {

// The desktop file id of the deck's own menu entry: Wayland's app_id.
constexpr char kDesktopFileId[] = "org.example.zwikko.photos";

} // namespace

void JoinDesktop(QApplication& application) {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileId));
  if (SessionLanguage() != Language::German) {
    return;
  }
  auto* translator = new QTranslator(&application);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (translator->load(QStringLiteral("qtbase_de"), folder) ||
      translator->load(QStringLiteral("qt_de"), folder)) {
    QCoreApplication::installTranslator(translator);
  }
}
