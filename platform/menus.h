// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Menu entries and a form's menu bar. Plain types; the Qt actions and
// menus behind them live in platform/qt/.

#include "platform/classes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMainMenu;
class TCustomForm;

// One menu entry; an entry with items of its own opens them as a drop-down.
class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TNotifyEvent OnClick;

  // Appends item to this entry's drop-down. The owner still destroys it.
  void Add(TMenuItem* item);
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  TMenuItem* Items(std::int32_t index) const { return items_.at(index); }
  // Runs OnClick with this entry as Sender.
  void Click();

  struct Impl;
  Impl& Native() { return *impl_; }

private:
  friend class TMainMenu;
  std::string caption_;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMainMenu* menuBarOf_ = nullptr;
  std::unique_ptr<Impl> impl_;
};

// A form's menu bar; its top-level entries are the items of Items().
class TMainMenu : public TComponent {
public:
  explicit TMainMenu(TComponent* owner);
  ~TMainMenu() override;
  TMenuItem* Items() { return &items_; }

private:
  friend class TCustomForm;
  friend class TMenuItem;
  TMenuItem items_{nullptr};
  TCustomForm* form_ = nullptr;
};
