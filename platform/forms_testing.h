#pragma once

// Drives forms in tests through Qt's own event delivery: presses go to the
// window as Qt mouse events, sizes through the window, menu entries through their
// actions, the close box as a close event.

#include "platform/forms.h"

#include <cstdint>
#include <string>
#include <vector>

// A press and its release of button at client position (x, y).
void PressMouse(TCustomForm& form, TMouseButton button, TShiftState shift, std::int32_t x,
                std::int32_t y);
// Press, release, double-click, release at client position (x, y).
void DoubleClick(TCustomForm& form, TMouseButton button, std::int32_t x, std::int32_t y);
// Gives the window a new outer size and delivers the resize; the repaint it asks
// for stays pending until ProcessMessages.
void SetOuterSize(TCustomForm& form, std::int32_t width, std::int32_t height);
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
// True when the window carries an icon.
bool HasWindowIcon(TCustomForm& form);
