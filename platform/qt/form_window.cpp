// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"
#include "platform/escapes.h"
#include "platform/qt/qt_form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <exception>

QEvent::Type PaintRequestType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

namespace {

// Reports an error after the event being handled has returned: a modal box
// opened inside the window system's resize handling would run further events
// in the middle of it.
void ReportLater(QObject* context, std::exception_ptr error) {
  QMetaObject::invokeMethod(
      context, [error] { RunGuarded([error] { std::rethrow_exception(error); }); },
      Qt::QueuedConnection);
}

} // namespace

TClientArea::TClientArea(TCustomForm& form) : form_(form) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(false);
  // The virtual desktop may grow or shrink under a window larger than it.
  const auto watch = [this](QScreen* screen) {
    connect(screen, &QScreen::virtualGeometryChanged, this, &TClientArea::Refit);
  };
  for (QScreen* screen : QGuiApplication::screens()) {
    watch(screen);
  }
  connect(qApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
    watch(screen);
    Refit();
  });
  connect(qApp, &QGuiApplication::screenRemoved, this, &TClientArea::Refit, Qt::QueuedConnection);
}

bool TClientArea::event(QEvent* event) {
  if (event->type() == PaintRequestType()) {
    Repaint();
    return true;
  }
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ScreenChangeInternal) {
    Refit(); // another screen may have another ratio
  }
  return handled;
}

// The ratio of the window's device pixels to its logical ones, as the window
// system maps presses and the backing store paints with it. The widget's own
// devicePixelRatioF() passes through a 16.16 fixed-point metric: at 1.1 it is
// 1.09999, and a press on the first device pixel right of a card went to the card.
double TClientArea::PixelRatio() const {
  const QWindow* handle = window()->windowHandle();
  return handle != nullptr ? handle->devicePixelRatio() : devicePixelRatioF();
}

void TClientArea::FitSurface(const QSize& client) {
  const QSize shown = client.boundedTo(screen()->virtualSize());
  ResizeSurface(form_.Canvas().Surface(), shown.width(), shown.height(), PixelRatio(),
                form_.Color());
}

void TClientArea::Refit() {
  const TSurface& surface = form_.Canvas().Surface();
  const int width = surface.Width();
  const int height = surface.Height();
  const double ratio = surface.Ratio();
  try {
    FitSurface(size());
  } catch (...) {
    ReportLater(this, std::current_exception());
    return;
  }
  if (surface.Width() != width || surface.Height() != height || surface.Ratio() != ratio) {
    form_.Invalidate();
  }
}

// The deferred full repaint: erase in the form's colour, OnPaint, show.
void TClientArea::Repaint() {
  form_.Native().PaintPending = false;
  if (!isVisible()) {
    return;
  }
  RunGuarded([this] {
    form_.Canvas().Surface().Image().fill(ToQColor(form_.Color()));
    if (form_.OnPaint) {
      form_.OnPaint(&form_);
    }
  });
  update();
}

// Copies the exposed part of the surface, device pixel for device pixel. What
// lies beyond the surface can be on screen only when a window larger than the
// desktop is moved partly off it; that part shows the form's colour.
void TClientArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const TSurface& surface = form_.Canvas().Surface();
  const QImage& image = surface.Image();
  const double ratio = surface.Ratio();
  const QRect covered = event->rect() & QRect(0, 0, surface.Width(), surface.Height());
  if (!covered.isEmpty()) {
    const QRectF source(covered.x() * ratio, covered.y() * ratio, covered.width() * ratio,
                        covered.height() * ratio);
    painter.drawImage(QRectF(covered), image, source);
  }
  // Only what lies on the desktop: painting all of a huge window would touch
  // every page of the window system's buffer for it.
  const QRect desktop = screen()->virtualGeometry();
  const QRect onDesktop(mapFromGlobal(desktop.topLeft()), desktop.size());
  for (const QRect& beyond : QRegion(event->rect() & onDesktop) - covered) {
    painter.fillRect(beyond, ToQColor(form_.Color()));
  }
}

// A surface that cannot be made at the new size is reported like a failing
// handler, once the resize has been handled; the old surface stays and
// OnResize does not run.
void TClientArea::resizeEvent(QResizeEvent* event) {
  try {
    FitSurface(event->size());
  } catch (...) {
    ReportLater(this, std::current_exception());
    return;
  }
  RunGuarded([this] {
    if (form_.OnResize) {
      form_.OnResize(&form_);
    }
  });
}

void TClientArea::mousePressEvent(QMouseEvent* event) {
  Press(event, false);
}

// Qt sends press, release, double-click, release: the double-click is the second press.
void TClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
  Press(event, true);
}

void TClientArea::Press(QMouseEvent* event, bool secondOfDouble) {
  event->accept();
  TMouseButton button;
  switch (event->button()) {
  case Qt::LeftButton:
    button = mbLeft;
    break;
  case Qt::RightButton:
    button = mbRight;
    break;
  case Qt::MiddleButton:
    button = mbMiddle;
    break;
  default:
    return;
  }
  TShiftState shift;
  const Qt::KeyboardModifiers keys = event->modifiers();
  const Qt::MouseButtons held = event->buttons();
  const std::pair<bool, TShiftStateFlag> flags[] = {{keys.testFlag(Qt::ShiftModifier), ssShift},
                                                    {keys.testFlag(Qt::AltModifier), ssAlt},
                                                    {keys.testFlag(Qt::ControlModifier), ssCtrl},
                                                    {held.testFlag(Qt::LeftButton), ssLeft},
                                                    {held.testFlag(Qt::RightButton), ssRight},
                                                    {held.testFlag(Qt::MiddleButton), ssMiddle},
                                                    {secondOfDouble, ssDouble}};
  for (const auto& [set, flag] : flags) {
    if (set) {
      shift << flag;
    }
  }
  const QPoint at = PressPosition(*event);
  RunGuarded([this, button, shift, at] {
    if (form_.OnMouseDown) {
      form_.OnMouseDown(&form_, button, shift, at.x(), at.y());
    }
  });
  // What the handler drew outside a paint shows at once.
  update();
}

// At a ratio above 1 a logical pixel covers one or more device pixels, by the
// edge rule the surface draws with: the press goes to the one whose device area
// holds it, counted from the device edge where the surface is shown in the
// window. Qt rounds the widget's own position of a press to whole logical
// pixels; the position in the window keeps the fraction. At ratio 1 positions
// are whole pixels already.
QPoint TClientArea::PressPosition(const QMouseEvent& event) const {
  const double ratio = form_.Canvas().Surface().Ratio();
  if (ratio == 1) {
    return event.position().toPoint();
  }
  const QPointF inWindow = event.scenePosition();
  const QPoint offset = mapTo(window(), QPoint(0, 0));
  const auto x = PressedPixel(inWindow.x(), offset.x(), ratio);
  const auto y = PressedPixel(inWindow.y(), offset.y(), ratio);
  return {static_cast<int>(std::clamp<std::int64_t>(x, INT_MIN, INT_MAX)),
          static_cast<int>(std::clamp<std::int64_t>(y, INT_MIN, INT_MAX))};
}

TFormWindow::TFormWindow(TCustomForm& form) : form_(form) {}

// The close box runs the form's close sequence; Qt itself never closes the frame.
void TFormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  RunGuarded([this] { form_.Close(); });
}

// Minimising and restoring count as size changes even when the client keeps its size.
void TFormWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    ApplyBounds();
    RunGuarded([this] {
      if (form_.OnResize) {
        form_.OnResize(&form_);
      }
    });
  }
}

void TFormWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ApplyBounds();
}

// A window manager frames the window some time after it is shown.
void TFormWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  ApplyBounds();
}

void TFormWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplyBounds();
}

void TFormWindow::RequestBounds(const QRect& bounds) {
  requested_ = bounds;
  bounds_ = Bounds::Pending;
  if (!isVisible()) {
    // Where the window is to appear; no frame is known yet.
    move(bounds.topLeft());
    resize(std::max(bounds.width(), 0), std::max(bounds.height(), 0));
  }
  ApplyBounds();
}

void TFormWindow::ApplyBounds() {
  QWindow* native = windowHandle();
  if (bounds_ == Bounds::Taken || applying_ || native == nullptr || !isVisible()) {
    return;
  }
  if (windowState() != Qt::WindowNoState) {
    // Maximised or minimised after the bounds were taken: a later restore is
    // the window manager's, to where the user left the window.
    if (bounds_ == Bounds::Applied) {
      bounds_ = Bounds::Taken;
    }
    return;
  }
  // The frame as the window system reported it with the last geometry: right
  // after a restore it may still be the maximised window's, and a window not
  // yet managed has none. A frame reported only later counts the bounds anew.
  const QMargins frame = native->frameMargins();
  if (bounds_ == Bounds::Applied && frame == appliedFrame_) {
    return;
  }
  bounds_ = Bounds::Applied;
  appliedFrame_ = frame;
  const QRect client(requested_.left() + frame.left(), requested_.top() + frame.top(),
                     std::max(requested_.width() - frame.left() - frame.right(), 0),
                     std::max(requested_.height() - frame.top() - frame.bottom(), 0));
  // The window manager's answer may bring no new geometry, only a new frame:
  // look again after a while. Only another frame applies the bounds again.
  for (const int ms : {100, 500, 2000}) {
    QTimer::singleShot(ms, this, [this] { ApplyBounds(); });
  }
  if (native->geometry() == client) {
    return;
  }
  applying_ = true;
  native->setPosition(client.topLeft());
  resize(client.size());
  applying_ = false;
}
