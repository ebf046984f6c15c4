// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Drives forms in tests through Qt's own event delivery: presses go to the
// window as Qt mouse events, sizes through the window, menu entries through their
// actions, the close box as a close event.

#include "platform/colors.h"
#include "platform/forms.h"
#include "platform/menus.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A press and its release of button at client position (x, y).
void PressMouse(TCustomForm& form, TMouseButton button, TShiftState shift, std::int32_t x,
                std::int32_t y);
// Press, release, double-click, release at client position (x, y).
void DoubleClick(TCustomForm& form, TMouseButton button, std::int32_t x, std::int32_t y);
// A press and its release of button at the window's device pixel (x, y), menu
// bar included, as the window system reports it: Qt receives the position
// divided by the screen's device pixel ratio.
void PressAtDevicePixel(TCustomForm& form, TMouseButton button, std::int32_t x, std::int32_t y);
// What the window shows on its screen, in device pixels, menu bar included:
// the window painted as Qt paints it for the screen.
struct TWindowShot {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<TColor> Pixels; // row by row
  TColor At(std::int32_t x, std::int32_t y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                  static_cast<std::size_t>(x)];
  }
};
TWindowShot ShootWindow(TCustomForm& form);
// Gives the window a new outer size and delivers the resize; the repaint it asks
// for stays pending until ProcessMessages.
void SetOuterSize(TCustomForm& form, std::int32_t width, std::int32_t height);
// The window system's report that the client area now has the given size,
// delivered to the client area alone; the window keeps its size.
void DeliverClientResize(TCustomForm& form, std::int32_t width, std::int32_t height);
// Chooses the entry as a user would (its action is triggered).
void ClickMenuItem(TMenuItem& item);
// The frame's close box.
void CloseByFrame(TCustomForm& form);
// Delivers everything posted and waiting, the deferred repaint included.
void ProcessMessages();
// The titles on the form's menu bar, and the entries of an entry's drop-down, as shown.
std::vector<std::string> MenuBarTitles(TCustomForm& form);
std::vector<std::string> DropDownTitles(TMenuItem& item);
// The shortcut of a menu entry as text, empty when it has none.
std::string ShortcutText(TMenuItem& item);
// A message box as it was on the screen.
struct TShownBox {
  std::string Caption;
  std::string Text;
  bool ErrorIcon = false;
  bool NoIcon = false;
  std::vector<std::string> Buttons;
  bool DefaultIsEscape = false; // the one button both default and escape
  bool ApplicationModal = false;
  bool CentredOnScreen = false;
  bool EscapeCloses = true;
};
// Runs show, which is to open one modal box, reads the box while it is open and
// presses Escape in it; a box that stays open is then closed otherwise.
TShownBox InspectBox(const std::function<void()>& show);
// True when the window carries an icon.
bool HasWindowIcon(TCustomForm& form);
// The screen the tests run on: the virtual desktop's size in logical pixels,
// the primary screen's device pixel ratio and logical resolution.
struct TScreenFacts {
  std::int32_t DesktopWidth = 0;
  std::int32_t DesktopHeight = 0;
  double PixelRatio = 1;
  double LogicalDpi = 96;
};
TScreenFacts ScreenFacts();
