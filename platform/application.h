// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program: its main form, message loop, title and error box.

#include "platform/classes.h"
#include "platform/exceptions.h"
#include "platform/forms.h"

#include <functional>
#include <new>
#include <string>

class TApplication : public TComponent {
public:
  TApplication();

  // Creates the Qt application; call before any form.
  void Initialize();
  // Allocates the form, stores it in ref, constructs it with the
  // application as owner (and arguments after it) and shows it if its
  // description says Visible. On failure
  // ref is null again and the exception passes on. The first form is the main form.
  template <class T, class... Arguments> void CreateForm(T*& ref, const Arguments&... arguments);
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

private:
  friend class TCustomForm;
  friend void ResetApplication(TApplication& application);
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

template <class T, class... Arguments>
void TApplication::CreateForm(T*& ref, const Arguments&... arguments) {
  void* storage = ::operator new(sizeof(T));
  ref = static_cast<T*>(storage);
  try {
    ref = new (storage) T(this, arguments...);
  } catch (...) {
    ::operator delete(storage);
    ref = nullptr;
    throw;
  }
  Created(ref);
}
