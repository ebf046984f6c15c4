// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_form_window.h"
#include "platform/qt/qt_menus.h"
#include "platform/qt/qt_program_icon.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <algorithm>

TCustomForm::TCustomForm(TComponent* owner)
    : TComponent(owner), surface_(std::make_unique<TSurface>()), canvas_(*surface_),
      impl_(std::make_unique<Impl>()) {
  EnsureQtApplication();
  QApplication::setQuitOnLastWindowClosed(false);
  impl_->Window = std::make_unique<TFormWindow>(*this);
  impl_->Client = new TClientArea(*this);
  impl_->Window->setCentralWidget(impl_->Client);
  impl_->Window->setWindowIcon(ProgramIcon());
  canvas_.Font = font_;
}

TCustomForm::~TCustomForm() {
  if (Application->mainForm_ == this) {
    Application->mainForm_ = nullptr;
  }
  if (menu_ != nullptr) {
    menu_->form_ = nullptr;
  }
  // The window goes first: no event may reach this half-destroyed form.
  impl_->Window.reset();
}

std::int32_t TCustomForm::Left() const {
  return impl_->Window->frameGeometry().x();
}
std::int32_t TCustomForm::Top() const {
  return impl_->Window->frameGeometry().y();
}
std::int32_t TCustomForm::Width() const {
  return impl_->Window->frameGeometry().width();
}
std::int32_t TCustomForm::Height() const {
  return impl_->Window->frameGeometry().height();
}

void TCustomForm::SetLeft(std::int32_t left) {
  SetBounds(left, Top(), Width(), Height());
}
void TCustomForm::SetTop(std::int32_t top) {
  SetBounds(Left(), top, Width(), Height());
}
void TCustomForm::SetWidth(std::int32_t width) {
  SetBounds(Left(), Top(), width, Height());
}
void TCustomForm::SetHeight(std::int32_t height) {
  SetBounds(Left(), Top(), Width(), height);
}

void TCustomForm::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                            std::int32_t height) {
  impl_->Window->RequestBounds(QRect(left, top, width, height));
}

namespace {

// Height of the window taken by the menu bar above the client area.
int MenuBarHeight(QMainWindow& window) {
  QWidget* bar = window.menuWidget();
  if (bar == nullptr || bar->isHidden()) {
    return 0;
  }
  return window.isVisible() ? bar->height() : bar->sizeHint().height();
}

} // namespace

std::int32_t TCustomForm::ClientWidth() const {
  QMainWindow& window = *impl_->Window;
  return window.isVisible() ? impl_->Client->width() : window.width();
}

std::int32_t TCustomForm::ClientHeight() const {
  QMainWindow& window = *impl_->Window;
  return window.isVisible() ? impl_->Client->height() : window.height() - MenuBarHeight(window);
}

void TCustomForm::SetClientWidth(std::int32_t width) {
  impl_->Window->resize(std::max(width, 0), impl_->Window->height());
}

void TCustomForm::SetClientHeight(std::int32_t height) {
  QMainWindow& window = *impl_->Window;
  window.resize(window.width(), std::max(height, 0) + MenuBarHeight(window));
}

std::string TCustomForm::Caption() const {
  return impl_->Window->windowTitle().toStdString();
}

void TCustomForm::SetCaption(const std::string& caption) {
  impl_->Window->setWindowTitle(QString::fromStdString(caption));
}

void TCustomForm::SetFont(const TFont& font) {
  font_ = font;
  canvas_.Font = font;
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu_ != nullptr) {
    menu_->form_ = nullptr;
  }
  menu_ = menu;
  if (menu_ != nullptr) {
    menu_->form_ = this;
  }
  RebuildMenuBar();
}

void TCustomForm::RebuildMenuBar() {
  QMenuBar* bar = impl_->Window->menuBar();
  bar->clear();
  if (menu_ == nullptr) {
    bar->hide();
    return;
  }
  TMenuItem* root = menu_->Items();
  for (std::int32_t i = 0; i < root->Count(); ++i) {
    bar->addAction(root->Items(i)->Native().Action.get());
  }
  bar->show();
}

TWindowState TCustomForm::WindowState() const {
  const QWidget& window = *impl_->Window;
  if (!window.isVisible()) {
    return windowState_;
  }
  if (window.isMinimized()) {
    return wsMinimized;
  }
  return window.isMaximized() ? wsMaximized : wsNormal;
}

void TCustomForm::SetWindowState(TWindowState state) {
  windowState_ = state;
  if (impl_->Window->isVisible()) {
    Show();
  }
}

bool TCustomForm::Visible() const {
  return loading_ ? visibleNoted_ : impl_->Window->isVisible();
}

void TCustomForm::SetVisible(bool visible) {
  if (loading_) {
    visibleNoted_ = visible;
  } else if (visible) {
    Show();
  } else {
    Hide();
  }
}

void TCustomForm::Show() {
  QWidget& window = *impl_->Window;
  switch (windowState_) {
  case wsMaximized:
    window.showMaximized();
    break;
  case wsMinimized:
    window.showMinimized();
    break;
  case wsNormal:
    window.showNormal();
    break;
  }
  Invalidate();
}

void TCustomForm::Hide() {
  impl_->Window->hide();
}

void TCustomForm::Close() {
  TCloseAction action = caHide;
  if (OnClose) {
    OnClose(this, action);
  }
  if (action == caNone) {
    return;
  }
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else {
    Hide();
  }
}

void TCustomForm::Invalidate() {
  if (impl_->PaintPending) {
    return;
  }
  impl_->PaintPending = true;
  QCoreApplication::postEvent(impl_->Client, new QEvent(PaintRequestType()), Qt::LowEventPriority);
}
