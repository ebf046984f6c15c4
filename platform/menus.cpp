#include "platform/qt_application.h"
#include "platform/qt_forms.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_ != nullptr) {
    owner_->owned_.push_back(this);
  }
}

TComponent::~TComponent() {
  // Newest first, so that an entry goes before the entry it was added to.
  while (!owned_.empty()) {
    TComponent* component = owned_.back();
    owned_.pop_back();
    component->owner_ = nullptr;
    delete component;
  }
  if (owner_ != nullptr) {
    auto& siblings = owner_->owned_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* component : owned_) {
    if (component->Name == name) {
      return component;
    }
  }
  return nullptr;
}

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
