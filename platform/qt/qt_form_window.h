// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt side of forms: the frame window and its client area. Included only
// by the platform's own .cpp files.

#include "platform/forms.h"
#include "platform/qt/qt_surface.h"

#include <QEvent>
#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QWidget>
#include <memory>

// The client area: shows the form's surface and passes presses, resizes and the
// deferred paint on to the form's handlers. The surface has the device pixel
// ratio of the window's screen and covers what of the client area can be on
// screen: its size clipped to the size of the virtual desktop.
class TClientArea : public QWidget {
public:
  explicit TClientArea(TCustomForm& form);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void Press(QMouseEvent* event, bool secondOfDouble);
  // The client pixel a press lands on.
  QPoint PressPosition(const QMouseEvent& event) const;
  void Repaint();
  // Gives the surface the part of a client area of the given size that can be
  // on screen, at the screen's ratio. Throws std::bad_alloc, the surface unchanged.
  void FitSurface(const QSize& client);
  // The device pixel ratio of the window, exact, or of the widget before the window has a handle.
  double PixelRatio() const;
  // After a change of screens: fits the surface to the client area again and
  // repaints when that changed it.
  void Refit();
  TCustomForm& form_;
};

// The frame: menu bar, client area, close box and window states.
class TFormWindow : public QMainWindow {
public:
  explicit TFormWindow(TCustomForm& form);

  // The outer bounds the form asks for, frame included. Applied at once while
  // the window stands in its normal state, otherwise when it first does (shown
  // normal or restored), with the frame the window has then. A window manager
  // may report a window's frame only after the fact (when it first frames it,
  // or just after a restore): another frame seen with a later geometry, or in
  // a look a little later, applies them again with that frame. Moves and
  // resizes by the user and the window manager hold; once the window is
  // maximised or minimised again, the bounds are left alone for good.
  void RequestBounds(const QRect& bounds);

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void ApplyBounds();
  TCustomForm& form_;
  QRect requested_;
  enum class Bounds { Pending, Applied, Taken };
  Bounds bounds_ = Bounds::Taken;
  // The frame counted when the bounds were last applied.
  QMargins appliedFrame_;
  bool applying_ = false;
};

struct TCustomForm::Impl {
  std::unique_ptr<TFormWindow> Window;
  TClientArea* Client = nullptr; // owned by Window
  bool PaintPending = false;
};

// The event type that carries a form's deferred erase-and-paint.
QEvent::Type PaintRequestType();
