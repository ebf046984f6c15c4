// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The base classes of everything a form is made of, and the event types that
// reach a form's handlers.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TObject {
public:
  virtual ~TObject() = default;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
enum TCloseAction { caNone, caHide };
enum TWindowState { wsNormal, wsMaximized, wsMinimized };

// A set of modifier keys, held buttons and the double-click flag.
class TShiftState {
public:
  TShiftState() = default;
  TShiftState(std::initializer_list<TShiftStateFlag> flags) {
    for (auto flag : flags) {
      *this << flag;
    }
  }
  TShiftState& operator<<(TShiftStateFlag flag) {
    bits_ |= 1u << flag;
    return *this;
  }
  bool Contains(TShiftStateFlag flag) const { return (bits_ >> flag) & 1u; }
  bool operator==(const TShiftState&) const = default;

private:
  unsigned bits_ = 0;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// Owns the components created with it as owner and destroys them with itself.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  std::string Name;
  TComponent* Owner() const { return owner_; }
  // The owned component of that name, or null.
  TComponent* FindComponent(const std::string& name) const;

private:
  TComponent* owner_;
  std::vector<TComponent*> owned_;
};
