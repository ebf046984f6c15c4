// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form_reader.h"

#include "platform/conversions.h"
#include "platform/exceptions.h"
#include "platform/font_points.h"
#include "platform/form_stream.h"
#include "platform/resources.h"

#include <cctype>
#include <cmath>
#include <map>

namespace {

std::string Lower(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// Applies one component's description; fixups run once every component exists.
class Reader {
public:
  Reader(TCustomForm& form, const TFormBindings& bindings) : form_(form), bindings_(bindings) {}

  void Form(const TFormObject& root) {
    form_.Name = root.Name;
    TFont font = form_.Font();
    for (const TFormProperty& property : root.Properties) {
      FormProperty(root, property, font);
    }
    form_.SetFont(font);
    for (const TFormObject& child : root.Children) {
      if (Lower(child.ClassName) != "tmainmenu") {
        Fail(child, "Klasse " + child.ClassName + " nicht gefunden");
      }
      auto* menu = new TMainMenu(&form_);
      Component(*menu, child);
      for (const TFormProperty& property : child.Properties) {
        const std::string name = Lower(property.Name);
        if (name != "left" && name != "top") { // the designer's position of the icon
          Unsupported(child, property);
        }
        Int(child, property);
      }
      Items(*menu->Items(), child);
    }
    for (const auto& fixup : fixups_) {
      fixup();
    }
  }

private:
  [[noreturn]] void Fail(const TFormObject& object, const std::string& what) const {
    throw Exception("Fehler beim Lesen von " + object.Name + " (Zeile " + IntToStr(object.Line) +
                    "): " + what);
  }

  [[noreturn]] void Unsupported(const TFormObject& object, const TFormProperty& property) const {
    Fail(object, "Eigenschaft " + property.Name + " wird nicht unterstützt");
  }

  [[noreturn]] void BadValue(const TFormObject& object, const TFormProperty& property) const {
    Fail(object, "ungültiger Wert für " + property.Name);
  }

  // Names the component and stores it in the published field of its name.
  void Component(TComponent& component, const TFormObject& object) {
    component.Name = object.Name;
    if (!bindings_.StoreField(object.Name, &component)) {
      Fail(object, "kein veröffentlichtes Feld " + object.Name + " dieser Klasse");
    }
  }

  void Items(TMenuItem& parent, const TFormObject& object) {
    for (const TFormObject& child : object.Children) {
      if (Lower(child.ClassName) != "tmenuitem") {
        Fail(child, "Klasse " + child.ClassName + " nicht gefunden");
      }
      auto* item = new TMenuItem(&form_);
      Component(*item, child);
      for (const TFormProperty& property : child.Properties) {
        const std::string name = Lower(property.Name);
        if (name == "caption") {
          item->SetCaption(Str(child, property));
        } else if (name == "onclick") {
          item->OnClick = Method<TNotifyEvent>(child, property);
        } else {
          Unsupported(child, property);
        }
      }
      parent.Add(item);
      Items(*item, child);
    }
  }

  void FormProperty(const TFormObject& root, const TFormProperty& p, TFont& font) {
    using Setter = void (*)(Reader&, const TFormObject&, const TFormProperty&, TFont&);
    static const std::map<std::string, Setter> setters = {
        {"left", [](Reader& r, auto& o, auto& prop, TFont&) { r.form_.SetLeft(r.Int(o, prop)); }},
        {"top", [](Reader& r, auto& o, auto& prop, TFont&) { r.form_.SetTop(r.Int(o, prop)); }},
        {"width", [](Reader& r, auto& o, auto& prop, TFont&) { r.form_.SetWidth(r.Int(o, prop)); }},
        {"height",
         [](Reader& r, auto& o, auto& prop, TFont&) { r.form_.SetHeight(r.Int(o, prop)); }},
        {"clientwidth",
         [](Reader& r, auto& o, auto& prop, TFont&) { r.form_.SetClientWidth(r.Int(o, prop)); }},
        {"clientheight",
         [](Reader& r, auto& o, auto& prop, TFont&) { r.form_.SetClientHeight(r.Int(o, prop)); }},
        {"caption",
         [](Reader& r, auto& o, auto& prop, TFont&) { r.form_.SetCaption(r.Str(o, prop)); }},
        {"color",
         [](Reader& r, auto& o, auto& prop, TFont&) { r.form_.SetColor(r.Color(o, prop)); }},
        {"font.charset",
         [](Reader& r, auto& o, auto& prop, TFont&) { r.Enum(o, prop, {"DEFAULT_CHARSET"}); }},
        {"font.color",
         [](Reader& r, auto& o, auto& prop, TFont& f) { f.Color = r.Color(o, prop); }},
        {"font.height",
         [](Reader& r, auto& o, auto& prop, TFont& f) { f.Size = r.Points(o, prop); }},
        {"font.size", [](Reader& r, auto& o, auto& prop, TFont& f) { f.Size = r.Int(o, prop); }},
        {"font.name", [](Reader& r, auto& o, auto& prop, TFont& f) { f.Name = r.Str(o, prop); }},
        {"font.style", [](Reader& r, auto& o, auto& prop, TFont&) { r.EmptySet(o, prop); }},
        {"menu", [](Reader& r, auto& o, auto& prop, TFont&) { r.MenuReference(o, prop); }},
        {"oldcreateorder",
         [](Reader& r, auto& o, auto& prop, TFont&) {
           r.Enum(o, prop, {"False", "True"});
         }},
        {"visible",
         [](Reader& r, auto& o, auto& prop, TFont&) {
           r.form_.SetVisible(r.Enum(o, prop, {"False", "True"}) == 1);
         }},
        {"windowstate",
         [](Reader& r, auto& o, auto& prop, TFont&) {
           r.form_.SetWindowState(static_cast<TWindowState>(
               r.Enum(o, prop, {"wsNormal", "wsMaximized", "wsMinimized"})));
         }},
        {"onclose", [](Reader& r, auto& o, auto& prop,
                       TFont&) { r.form_.OnClose = r.Method<TCloseEvent>(o, prop); }},
        {"onmousedown", [](Reader& r, auto& o, auto& prop,
                           TFont&) { r.form_.OnMouseDown = r.Method<TMouseEvent>(o, prop); }},
        {"onpaint", [](Reader& r, auto& o, auto& prop,
                       TFont&) { r.form_.OnPaint = r.Method<TNotifyEvent>(o, prop); }},
        {"onresize", [](Reader& r, auto& o, auto& prop,
                        TFont&) { r.form_.OnResize = r.Method<TNotifyEvent>(o, prop); }},
        // Sizes in the description are for 96 pixels per inch, the only resolution drawn.
        {"pixelsperinch",
         [](Reader& r, auto& o, auto& prop, TFont&) {
           if (r.Int(o, prop) != 96) {
             r.BadValue(o, prop);
           }
         }},
        {"textheight", [](Reader& r, auto& o, auto& prop, TFont&) { r.Int(o, prop); }},
    };
    const auto it = setters.find(Lower(p.Name));
    if (it == setters.end()) {
      Unsupported(root, p);
    }
    it->second(*this, root, p, font);
  }

  std::int32_t Int(const TFormObject& o, const TFormProperty& p) const {
    if (p.Value.Type != TFormValue::Integer || p.Value.Number < INT32_MIN ||
        p.Value.Number > INT32_MAX) {
      BadValue(o, p);
    }
    return static_cast<std::int32_t>(p.Value.Number);
  }

  const std::string& Str(const TFormObject& o, const TFormProperty& p) const {
    if (p.Value.Type != TFormValue::String) {
      BadValue(o, p);
    }
    return p.Value.Text;
  }

  // The index of the identifier among names, letter case ignored.
  int Enum(const TFormObject& o, const TFormProperty& p,
           std::initializer_list<const char*> names) const {
    if (p.Value.Type == TFormValue::Identifier) {
      int index = 0;
      for (const char* name : names) {
        if (Lower(name) == Lower(p.Value.Text)) {
          return index;
        }
        ++index;
      }
    }
    BadValue(o, p);
  }

  void EmptySet(const TFormObject& o, const TFormProperty& p) const {
    if (p.Value.Type != TFormValue::Set || !p.Value.Members.empty()) {
      BadValue(o, p);
    }
  }

  // A named colour or a number $00BBGGRR.
  TColor Color(const TFormObject& o, const TFormProperty& p) const {
    if (p.Value.Type == TFormValue::Integer) {
      return static_cast<TColor>(static_cast<std::uint32_t>(p.Value.Number));
    }
    static const std::map<std::string, TColor> named = {
        {"clblack", clBlack},          {"clred", clRed},   {"clwhite", clWhite},
        {"clyellow", clYellow},        {"clgray", clGray}, {"clteal", clTeal},
        {"clwindowtext", clWindowText}};
    const auto it = named.find(Lower(p.Value.Text));
    if (p.Value.Type != TFormValue::Identifier || it == named.end()) {
      BadValue(o, p);
    }
    return it->second;
  }

  // Font.Height: a negative character height in pixels at kDesignDpi, as
  // points rounded half away from zero.
  std::int32_t Points(const TFormObject& o, const TFormProperty& p) const {
    const std::int32_t height = Int(o, p);
    if (height >= 0) {
      BadValue(o, p);
    }
    return static_cast<std::int32_t>(std::lround(PixelsToPoints(-height, kDesignDpi)));
  }

  void MenuReference(const TFormObject& o, const TFormProperty& p) {
    if (p.Value.Type != TFormValue::Identifier) {
      BadValue(o, p);
    }
    fixups_.push_back([this, &o, &p] {
      auto* menu = dynamic_cast<TMainMenu*>(form_.FindComponent(p.Value.Text));
      if (menu == nullptr) {
        BadValue(o, p);
      }
      form_.SetMenu(menu);
    });
  }

  template <class Event> Event Method(const TFormObject& o, const TFormProperty& p) const {
    TFormBindings::Event handler;
    if (p.Value.Type != TFormValue::Identifier || !bindings_.FindMethod(p.Value.Text, handler)) {
      Fail(o, "keine veröffentlichte Methode " + p.Value.Text + " für " + p.Name);
    }
    if (!std::holds_alternative<Event>(handler)) {
      Fail(o, "Methode " + p.Value.Text + " passt nicht zu " + p.Name);
    }
    return std::get<Event>(handler);
  }

  TCustomForm& form_;
  const TFormBindings& bindings_;
  std::vector<std::function<void()>> fixups_;
};

} // namespace

void ReadFormResource(TCustomForm& form, const std::string& resource,
                      const TFormBindings& bindings) {
  std::string_view bytes;
  if (!FindResource(resource, bytes)) {
    throw Exception("Ressource " + resource + " nicht gefunden");
  }
  const TFormObject root = ParseFormStream(std::string(bytes));
  form.loading_ = true;
  try {
    Reader(form, bindings).Form(root);
  } catch (...) {
    form.loading_ = false;
    throw;
  }
  form.loading_ = false;
}
