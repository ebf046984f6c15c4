#pragma once

// The application object, components, menus and forms. Plain types only; the
// windows behind them are Qt widgets (forms.cpp and friends).

#include "platform/graphics.h"
#include "platform/sysutils.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <variant>
#include <vector>

class TObject {
public:
  virtual ~TObject() = default;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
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
  bool Empty() const { return bits_ == 0; }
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
  std::int32_t ComponentCount() const { return static_cast<std::int32_t>(owned_.size()); }
  TComponent* Components(std::int32_t index) const { return owned_.at(index); }
  // The owned component of that name, or null.
  TComponent* FindComponent(const std::string& name) const;

private:
  TComponent* owner_;
  std::vector<TComponent*> owned_;
};

class TMainMenu;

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
  TMenuItem* Parent() const { return parent_; }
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

class TCustomForm;
struct TFormBindings;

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

// A top-level window whose client area is a retained surface drawn on through
// Canvas(). Geometry is the outer frame, except the Client values.
class TCustomForm : public TComponent {
public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  std::int32_t Left() const;
  std::int32_t Top() const;
  std::int32_t Width() const;
  std::int32_t Height() const;
  void SetLeft(std::int32_t left);
  void SetTop(std::int32_t top);
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);
  // All four at once: one move and one resize.
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  std::int32_t ClientWidth() const;
  std::int32_t ClientHeight() const;
  void SetClientWidth(std::int32_t width);
  void SetClientHeight(std::int32_t height);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // The colour in which a full repaint erases the client area.
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  const TFont& Font() const { return font_; }
  // Also becomes the canvas's font.
  void SetFont(const TFont& font);
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  // Before the form is complete, setting it only notes the wish.
  bool Visible() const;
  void SetVisible(bool visible);
  void Show();
  void Hide();

  TCanvas& Canvas() { return canvas_; }

  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TCloseEvent OnClose;

  // The close sequence: action preset caHide, OnClose; then, unless caNone, the
  // main form terminates the application and any other form hides.
  void Close();
  // Erase in Color and OnPaint, after the running handler has returned; several
  // requests before that make one paint.
  void Invalidate();

  struct Impl;
  Impl& Native() { return *impl_; }

private:
  friend class TApplication;
  friend class TMainMenu;
  friend class TMenuItem;
  void RebuildMenuBar();
  friend void ReadFormResource(TCustomForm&, const std::string&, const TFormBindings&);

  std::unique_ptr<TSurface> surface_;
  TCanvas canvas_;
  std::unique_ptr<Impl> impl_;
  TColor color_ = RGBColor(240, 240, 240);
  TFont font_;
  TMainMenu* menu_ = nullptr;
  TWindowState windowState_ = wsNormal;
  bool visibleNoted_ = false;
  bool loading_ = false;
};

class TForm : public TCustomForm {
public:
  using TCustomForm::TCustomForm;
};

// The published members of a form class that its form description refers to.
template <class F> struct TPublishedTable {
  using Field = std::variant<TMainMenu * F::*, TMenuItem * F::*>;
  using Method =
      std::variant<void (F::*)(TObject*), void (F::*)(TObject*, TCloseAction&),
                   void (F::*)(TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t)>;
  std::vector<std::pair<std::string, Field>> Fields;
  std::vector<std::pair<std::string, Method>> Methods;
};

// The published members of one form object, bound to it.
struct TFormBindings {
  using Event = std::variant<TNotifyEvent, TCloseEvent, TMouseEvent>;
  // Stores a created component into the field of that name; false if there is
  // no such field or the component does not fit its type.
  std::function<bool(const std::string& name, TComponent* component)> StoreField;
  // Sets handler to the method of that name bound to the form; false if there is none.
  std::function<bool(const std::string& name, Event& handler)> FindMethod;
};

// Applies the form description stored as resource to form: its properties in
// stored order, the components it lists, the handlers bound by name. Throws
// Exception for a missing resource, a syntax error or an unsupported property.
void ReadFormResource(TCustomForm& form, const std::string& resource,
                      const TFormBindings& bindings);

template <class F> TNotifyEvent BindMethod(F* form, void (F::*method)(TObject*)) {
  return [form, method](TObject* sender) { (form->*method)(sender); };
}
template <class F> TCloseEvent BindMethod(F* form, void (F::*method)(TObject*, TCloseAction&)) {
  return [form, method](TObject* sender, TCloseAction& action) { (form->*method)(sender, action); };
}
template <class F>
TMouseEvent BindMethod(F* form, void (F::*method)(TObject*, TMouseButton, TShiftState, std::int32_t,
                                                  std::int32_t)) {
  return [form, method](TObject* sender, TMouseButton button, TShiftState shift, std::int32_t x,
                        std::int32_t y) { (form->*method)(sender, button, shift, x, y); };
}

template <class F>
void ReadFormResource(F& form, const std::string& resource, const TPublishedTable<F>& table) {
  TFormBindings bindings;
  bindings.StoreField = [&form, &table](const std::string& name, TComponent* component) {
    for (const auto& [fieldName, field] : table.Fields) {
      if (fieldName == name) {
        return std::visit(
            [&](auto member) {
              using Target = std::remove_reference_t<decltype(form.*member)>;
              auto* typed = dynamic_cast<Target>(component);
              form.*member = typed;
              return typed != nullptr;
            },
            field);
      }
    }
    return false;
  };
  bindings.FindMethod = [&form, &table](const std::string& name, TFormBindings::Event& handler) {
    for (const auto& [methodName, method] : table.Methods) {
      if (methodName == name) {
        std::visit([&](auto member) { handler = BindMethod(&form, member); }, method);
        return true;
      }
    }
    return false;
  };
  ReadFormResource(static_cast<TCustomForm&>(form), resource, bindings);
}

// The program: its main form, message loop, title and error box.
class TApplication : public TComponent {
public:
  TApplication();

  // Creates the Qt application; call before any form.
  void Initialize();
  // Allocates the form zero-filled, stores it in ref, constructs it with the
  // application as owner and shows it if its description says Visible. On failure
  // ref is null again and the exception passes on. The first form is the main form.
  template <class T> void CreateForm(T*& ref);
  // Shows the main form if it is hidden, then runs the message loop until Terminate.
  void Run();
  // Ends Run's loop after the current message; later messages run no handler.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Runs the posted and waiting messages, then returns.
  void ProcessMessages();
  // The error box for e: caption Title, text Message plus a "." unless that ends
  // in a character with a code up to ".".
  void ShowException(const Exception& e);
  // The handler of exceptions that escape a message's handling.
  void HandleException(const Exception& e);

  TCustomForm* MainForm() const { return mainForm_; }
  // The program file's name without folder, cut at its first ".", letters after the
  // first lower-cased.
  const std::string& Title();
  void SetTitle(const std::string& title) { title_ = title; }

  // Forgets the main form and the termination (tests run many forms in one process).
  void Reset();

private:
  friend class TCustomForm;
  void Created(TCustomForm* form);
  std::string title_;
  bool titleSet_ = false;
  bool terminated_ = false;
  TCustomForm* mainForm_ = nullptr;
  struct Loop;
  Loop* loop_ = nullptr;
};

extern TApplication* Application;

// The text of the error box for a message: "." appended unless the message is
// empty or its last byte's code is at most that of ".".
std::string ErrorBoxText(const std::string& message);
// The application title for a program file path.
std::string TitleFromPath(const std::string& path);

// Runs handler; an exception escaping it is shown by the application and goes
// no further. While the application is terminated the handler does not run.
void RunGuarded(const std::function<void()>& handler);

template <class T> void TApplication::CreateForm(T*& ref) {
  void* storage = ::operator new(sizeof(T));
  std::memset(storage, 0, sizeof(T));
  ref = static_cast<T*>(storage);
  try {
    ref = new (storage) T(this);
  } catch (...) {
    ::operator delete(storage);
    ref = nullptr;
    throw;
  }
  Created(ref);
}
