// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"

#include "platform/dialogs.h"
#include "platform/escapes.h"
#include "platform/folders.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_form_window.h"
#include "platform/qt/qt_program_icon.h"
#include "platform/resources.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QPixmap>

struct TApplication::Loop {
  QEventLoop Events;
};

TApplication* Application = new TApplication();

TApplication::TApplication() : TComponent(nullptr) {}

void TApplication::Initialize() {
  EnsureQtApplication();
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(ProgramIcon());
}

void TApplication::Created(TCustomForm* form) {
  if (mainForm_ == nullptr) {
    mainForm_ = form;
  }
  if (form->visibleNoted_) {
    form->Show();
  }
}

void TApplication::Run() {
  if (mainForm_ != nullptr && !mainForm_->Visible()) {
    mainForm_->Show();
  }
  if (terminated_) {
    return;
  }
  Loop loop;
  loop_ = &loop;
  loop.Events.exec();
  loop_ = nullptr;
}

void TApplication::Terminate() {
  terminated_ = true;
  if (loop_ != nullptr) {
    loop_->Events.quit();
  }
}

void TApplication::ProcessMessages() {
  EnsureQtApplication();
  // A handler may post further messages (a paint request); those run too.
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

void TApplication::ShowException(const Exception& e) {
  ShowErrorBox(ErrorBoxText(e.Message()));
}

void TApplication::HandleException(const Exception& e) {
  ShowException(e);
}

const std::string& TApplication::Title() {
  if (!titleSet_) {
    title_ = TitleFromPath(ProgramFilePath());
    titleSet_ = true;
  }
  return title_;
}

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    return message + ".";
  }
  return message;
}

std::string TitleFromPath(const std::string& path) {
  QString name = QString::fromStdString(path.substr(path.find_last_of('/') + 1));
  name = name.left(name.indexOf('.'));
  if (name.isEmpty()) {
    return {};
  }
  const int first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return (name.left(first) + name.mid(first).toLower()).toStdString();
}

namespace {

// Drawing outside a paint lands on the retained surfaces; this puts them on the screen.
void ShowSurfaces() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* form = dynamic_cast<TFormWindow*>(window); form != nullptr && form->isVisible()) {
      form->centralWidget()->update();
    }
  }
}

} // namespace

void RunGuarded(const std::function<void()>& handler) {
  if (Application->Terminated()) {
    return;
  }
  ReportEscapes(handler, [](const Exception& e) {
    ShowSurfaces();
    Application->HandleException(e);
  });
  ShowSurfaces();
}

QIcon ProgramIcon() {
  std::string_view bytes;
  if (!FindResource("MAINICON", bytes)) {
    return QIcon();
  }
  const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
  return QIcon(QPixmap::fromImage(image));
}
