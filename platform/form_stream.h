// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text form-stream format of form descriptions, parsed into a tree:
//
//   object Form1: TForm1
//     Left = 441
//     Caption = 'Zwikko  3.0 '#8211' Memory'
//     Font.Style = []
//     object MainMenu1: TMainMenu
//       ...
//     end
//   end

#include <cstdint>
#include <string>
#include <vector>

struct TFormValue {
  enum Kind { Integer, Identifier, String, Set };
  Kind Type = Integer;
  std::int64_t Number = 0;
  // The identifier, or the string as UTF-8.
  std::string Text;
  // The identifiers of a set, in stored order.
  std::vector<std::string> Members;
};

struct TFormProperty {
  std::string Name; // dotted for nested properties: "Font.Name"
  TFormValue Value;
  int Line = 0;
};

struct TFormObject {
  std::string Name;
  std::string ClassName;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
  int Line = 0;
};

// Parses one object with everything nested in it. Throws Exception naming the
// line for anything that is not the format. Strings: '' is a quote, #n the
// character with code n, parts written side by side or joined by + are one.
TFormObject ParseFormStream(const std::string& text);
