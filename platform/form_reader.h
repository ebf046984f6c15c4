// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A form's description applied to a form object: properties, components and
// handlers bound by name.

#include "platform/forms.h"
#include "platform/menus.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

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
