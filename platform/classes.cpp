// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/classes.h"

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
