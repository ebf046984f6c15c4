// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/testing/forms_testing.h"

#include "platform/application.h"
#include "platform/qt/qt_form_window.h"
#include "platform/qt/qt_menus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>

namespace {

Qt::MouseButton QtButton(TMouseButton button) {
  switch (button) {
  case mbRight:
    return Qt::RightButton;
  case mbMiddle:
    return Qt::MiddleButton;
  case mbLeft:
    break;
  }
  return Qt::LeftButton;
}

Qt::KeyboardModifiers QtKeys(TShiftState shift) {
  Qt::KeyboardModifiers keys;
  keys.setFlag(Qt::ShiftModifier, shift.Contains(ssShift));
  keys.setFlag(Qt::AltModifier, shift.Contains(ssAlt));
  keys.setFlag(Qt::ControlModifier, shift.Contains(ssCtrl));
  return keys;
}

// One mouse event sent to the form's window at client position (x, y): Qt finds
// the client area under it and maps the position, as for a real press. On a
// scaled screen the window system reports the press at a device pixel: the
// first one that shows the client pixel (x, y).
void Send(TCustomForm& form, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers keys,
          std::int32_t x, std::int32_t y) {
  TFormWindow& window = *form.Native().Window;
  const double ratio = form.Canvas().Surface().Ratio();
  const QPoint offset = form.Native().Client->mapTo(&window, QPoint(0, 0));
  const QPointF local(
      static_cast<double>(DeviceEdge(offset.x(), ratio) + DeviceEdge(x, ratio)) / ratio,
      static_cast<double>(DeviceEdge(offset.y(), ratio) + DeviceEdge(y, ratio)) / ratio);
  const QPointF global = window.mapToGlobal(local);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, local, global, button, held, keys);
  QApplication::sendEvent(window.windowHandle(), &event);
}

} // namespace

void PressMouse(TCustomForm& form, TMouseButton button, TShiftState shift, std::int32_t x,
                std::int32_t y) {
  const Qt::MouseButton qtButton = QtButton(button);
  Send(form, QEvent::MouseButtonPress, qtButton, QtKeys(shift), x, y);
  Send(form, QEvent::MouseButtonRelease, qtButton, QtKeys(shift), x, y);
}

void DoubleClick(TCustomForm& form, TMouseButton button, std::int32_t x, std::int32_t y) {
  const Qt::MouseButton qtButton = QtButton(button);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    Send(form, type, qtButton, Qt::NoModifier, x, y);
  }
}

namespace {

// The ratio by which the window system's device positions become Qt's logical
// ones. The widget's own devicePixelRatioF() passes through a 16.16 fixed-point
// metric and can miss it by up to 1/65536.
double WindowSystemRatio(const TFormWindow& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr ? handle->devicePixelRatio() : window.devicePixelRatioF();
}

// A window's size in device pixels, rounded as Qt rounds its grabs.
int DeviceSize(int logical, double ratio) {
  return static_cast<int>(std::lround(logical * ratio));
}

} // namespace

void PressAtDevicePixel(TCustomForm& form, TMouseButton button, std::int32_t x, std::int32_t y) {
  TFormWindow& window = *form.Native().Window;
  const double ratio = WindowSystemRatio(window);
  const QPointF local(x / ratio, y / ratio);
  const QPointF global = local + window.mapToGlobal(QPoint(0, 0));
  const Qt::MouseButton qtButton = QtButton(button);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : qtButton;
    QMouseEvent event(type, local, global, qtButton, held, Qt::NoModifier);
    QApplication::sendEvent(window.windowHandle(), &event);
  }
}

TWindowShot ShootWindow(TCustomForm& form) {
  // The window painted as for its screen, at the screen's ratio, by the same
  // painting that fills its backing store.
  TFormWindow& window = *form.Native().Window;
  const double ratio = WindowSystemRatio(window);
  QImage image(DeviceSize(window.width(), ratio), DeviceSize(window.height(), ratio),
               QImage::Format_RGB32);
  image.fill(Qt::black);
  image.setDevicePixelRatio(ratio);
  window.render(&image);
  TWindowShot shot;
  shot.Width = image.width();
  shot.Height = image.height();
  shot.Pixels.reserve(static_cast<std::size_t>(shot.Width) * static_cast<std::size_t>(shot.Height));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      shot.Pixels.push_back(RGBColor(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
  }
  return shot;
}

namespace {

// Keeps the client area's deferred paints back while it lives, as input still
// queued would, and posts one again when it goes if any was held.
class PaintHold : public QObject {
public:
  explicit PaintHold(QWidget& client) : client_(client) { client_.installEventFilter(this); }
  ~PaintHold() override {
    client_.removeEventFilter(this);
    if (held_) {
      QCoreApplication::postEvent(&client_, new QEvent(PaintRequestType()), Qt::LowEventPriority);
    }
  }
  PaintHold(const PaintHold&) = delete;
  PaintHold& operator=(const PaintHold&) = delete;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &client_ && event->type() == PaintRequestType()) {
      held_ = true;
      return true;
    }
    return false;
  }

private:
  QWidget& client_;
  bool held_ = false;
};

} // namespace

void SetOuterSize(TCustomForm& form, std::int32_t width, std::int32_t height) {
  PaintHold hold(*form.Native().Client);
  form.SetWindowState(wsNormal);
  QCoreApplication::processEvents();
  form.SetBounds(form.Left(), form.Top(), width, height);
  // The window system reports the new size through the event queue.
  QCoreApplication::processEvents();
}

void DeliverClientResize(TCustomForm& form, std::int32_t width, std::int32_t height) {
  QWidget& client = *form.Native().Client;
  QResizeEvent event(QSize(width, height), client.size());
  QApplication::sendEvent(&client, &event);
}

void ClickMenuItem(TMenuItem& item) {
  item.Native().Action->trigger();
}

void CloseByFrame(TCustomForm& form) {
  QCloseEvent event;
  QApplication::sendEvent(form.Native().Window->windowHandle(), &event);
}

void ProcessMessages() {
  Application->ProcessMessages();
}

std::vector<std::string> MenuBarTitles(TCustomForm& form) {
  std::vector<std::string> titles;
  for (QAction* action : form.Native().Window->menuBar()->actions()) {
    titles.push_back(action->text().toStdString());
  }
  return titles;
}

std::vector<std::string> DropDownTitles(TMenuItem& item) {
  std::vector<std::string> titles;
  if (QMenu* menu = item.Native().Action->menu<QMenu*>(); menu != nullptr) {
    for (QAction* action : menu->actions()) {
      titles.push_back(action->text().toStdString());
    }
  }
  return titles;
}

std::string ShortcutText(TMenuItem& item) {
  return item.Native().Action->shortcut().toString().toStdString();
}

bool HasWindowIcon(TCustomForm& form) {
  return !form.Native().Window->windowIcon().isNull();
}

TScreenFacts ScreenFacts() {
  Application->Initialize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return {screen->virtualSize().width(), screen->virtualSize().height(), screen->devicePixelRatio(),
          screen->logicalDotsPerInchY()};
}

TShownBox InspectBox(const std::function<void()>& show) {
  TShownBox shown;
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
      return;
    }
    if (seen) { // Escape left it open
      shown.EscapeCloses = false;
      box->done(0);
      return;
    }
    seen = true;
    shown.Caption = box->windowTitle().toStdString();
    shown.Text = box->text().toStdString();
    shown.ErrorIcon = box->icon() == QMessageBox::Critical;
    shown.NoIcon = box->icon() == QMessageBox::NoIcon;
    for (QAbstractButton* button : box->buttons()) {
      shown.Buttons.push_back(button->text().toStdString());
    }
    shown.DefaultIsEscape =
        box->defaultButton() != nullptr && box->defaultButton() == box->escapeButton();
    shown.ApplicationModal = box->windowModality() == Qt::ApplicationModal;
    const QPoint offset =
        box->frameGeometry().center() - box->screen()->availableGeometry().center();
    shown.CentredOnScreen = offset.manhattanLength() <= 2;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &escape);
  });
  poll.start(10);
  show();
  return shown;
}
