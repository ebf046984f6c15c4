// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"
#include "platform/escapes.h"
#include "platform/exceptions.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_menus.h"

#include <algorithm>

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), impl_(std::make_unique<Impl>()) {
  EnsureQtApplication();
  impl_->Action = std::make_unique<QAction>();
  QObject::connect(impl_->Action.get(), &QAction::triggered,
                   [this] { RunGuarded([this] { Click(); }); });
}

TMenuItem::~TMenuItem() {
  for (TMenuItem* item : items_) {
    item->parent_ = nullptr;
  }
  if (parent_ != nullptr) {
    auto& siblings = parent_->items_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TMenuItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  impl_->Action->setText(QString::fromStdString(caption));
}

void TMenuItem::Add(TMenuItem* item) {
  if (item->parent_ != nullptr) {
    throw Exception("Menüeintrag " + item->Name + " ist schon eingefügt");
  }
  items_.push_back(item);
  item->parent_ = this;
  if (menuBarOf_ != nullptr) {
    if (menuBarOf_->form_ != nullptr) {
      menuBarOf_->form_->RebuildMenuBar();
    }
    return;
  }
  if (!impl_->DropDown) {
    impl_->DropDown = std::make_unique<QMenu>();
    impl_->Action->setMenu(impl_->DropDown.get());
  }
  impl_->DropDown->addAction(item->impl_->Action.get());
}

void TMenuItem::Click() {
  if (OnClick) {
    OnClick(this);
  }
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner) {
  items_.menuBarOf_ = this;
}

TMainMenu::~TMainMenu() {
  if (form_ != nullptr && form_->menu_ == this) {
    form_->menu_ = nullptr;
    form_->RebuildMenuBar();
  }
}
