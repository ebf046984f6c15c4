// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The exceptions the program raises and reports.

#include <exception>
#include <string>
#include <utility>

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

// "Datei <name> kann nicht geöffnet werden"
class EFOpenError : public Exception {
public:
  explicit EFOpenError(const std::string& fileName)
      : Exception("Datei " + fileName + " kann nicht geöffnet werden") {}
};

// Too little memory for what was asked: "Zu wenig Arbeitsspeicher". Every
// std::bad_alloc that reaches the error box is shown as this.
class EOutOfMemory : public Exception {
public:
  EOutOfMemory() : Exception("Zu wenig Arbeitsspeicher") {}
};
