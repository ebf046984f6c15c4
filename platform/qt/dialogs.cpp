// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/dialogs.h"

#include "platform/application.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_dialogs.h"

#include <QMessageBox>
#include <QPushButton>

MessageBoxHook& MessageBoxRoute() {
  static MessageBoxHook route;
  return route;
}

namespace {

// A modal box centred on the screen with one "OK" button, default and escape.
void ShowBox(TMessageBoxKind kind, const std::string& text) {
  const std::string caption = Application->Title();
  if (MessageBoxRoute()) {
    MessageBoxRoute()(kind, caption, text);
    return;
  }
  EnsureQtApplication();
  QMessageBox box(kind == TMessageBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdString(caption), QString::fromStdString(text));
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

} // namespace

void ShowMessage(const std::string& text) {
  ShowBox(TMessageBoxKind::Message, text);
}

void ShowErrorBox(const std::string& message) {
  ShowBox(TMessageBoxKind::Error, message);
}
