#pragma once

// The Qt side of forms and menus. Included only by the platform's own .cpp files.

#include "platform/forms.h"
#include "platform/menus.h"
#include "platform/qt/qt_surface.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QWidget>
#include <memory>

struct TMenuItem::Impl {
  // Made when the entry gets its first item; outlives Action.
  std::unique_ptr<QMenu> DropDown;
  std::unique_ptr<QAction> Action;
};

// The client area: shows the form's surface and passes presses, resizes and the
// deferred paint on to the form's handlers. The surface has the device pixel
// ratio of the window's screen.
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
  void Repaint();
  // Gives the surface a client area's size at the screen's ratio. Throws
  // std::bad_alloc, the surface unchanged.
  void FitSurface(const QSize& client);
  // After a change of screens: fits the surface to the client area again and
  // repaints when that changed it.
  void Refit();
  TCustomForm& form_;
};

// The frame: menu bar, client area, close box and window states.
class TFormWindow : public QMainWindow {
public:
  explicit TFormWindow(TCustomForm& form);

  // The outer bounds the form asked for. The window system may frame the window
  // or restore it elsewhere: for a short while after it first stands in its
  // normal state, these bounds are applied again, frame included, until they hold.
  QRect RequestedBounds;

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void ApplyBounds();
  TCustomForm& form_;
  bool boundsApplied_ = false;
  bool boundsChecksStarted_ = false;
  int boundsAttempts_ = 0;
};

struct TCustomForm::Impl {
  std::unique_ptr<TFormWindow> Window;
  TClientArea* Client = nullptr; // owned by Window
  bool PaintPending = false;
};

// The event type that carries a form's deferred erase-and-paint.
QEvent::Type PaintRequestType();

// The embedded MAINICON picture; empty when the program has none.
QIcon ProgramIcon();
