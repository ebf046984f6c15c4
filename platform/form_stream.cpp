// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form_stream.h"

#include "platform/conversions.h"
#include "platform/exceptions.h"

#include <cctype>

namespace {

bool SameText(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return i == a.size() && b[i] == '\0';
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

class Parser {
public:
  explicit Parser(const std::string& text) : text_(text) {}

  TFormObject Document() {
    TFormObject root = Object();
    SkipSpace();
    if (pos_ < text_.size()) {
      Fail("Text nach dem Ende des Objekts");
    }
    return root;
  }

private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw Exception("Formularbeschreibung, Zeile " + IntToStr(line_) + ": " + what);
  }

  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
      line_ += text_[pos_] == '\n';
      ++pos_;
    }
  }

  char Peek() {
    SkipSpace();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c) {
      Fail(std::string("'") + c + "' erwartet");
    }
    ++pos_;
  }

  static bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
  static bool IdentPart(char c) {
    return IdentStart(c) || std::isdigit(static_cast<unsigned char>(c));
  }

  // A name, with dots between its parts when dotted is set.
  std::string Name(bool dotted) {
    if (!IdentStart(Peek())) {
      Fail("Name erwartet");
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           (IdentPart(text_[pos_]) || (dotted && text_[pos_] == '.' && pos_ + 1 < text_.size() &&
                                       IdentStart(text_[pos_ + 1])))) {
      ++pos_;
    }
    return text_.substr(start, pos_ - start);
  }

  TFormObject Object() {
    TFormObject object;
    object.Line = (SkipSpace(), line_);
    if (!SameText(Name(false), "object")) {
      Fail("'object' erwartet");
    }
    object.Name = Name(false);
    Expect(':');
    object.ClassName = Name(false);
    for (;;) {
      SkipSpace();
      const std::size_t mark = pos_;
      const int markLine = line_;
      const std::string word = Name(true);
      if (SameText(word, "end")) {
        return object;
      }
      if (SameText(word, "object")) {
        pos_ = mark;
        line_ = markLine;
        object.Children.push_back(Object());
        continue;
      }
      Expect('=');
      object.Properties.push_back(TFormProperty{word, Value(), markLine});
    }
  }

  TFormValue Value() {
    const char c = Peek();
    TFormValue value;
    if (c == '\'' || c == '#') {
      value.Type = TFormValue::String;
      value.Text = String();
    } else if (c == '[') {
      value.Type = TFormValue::Set;
      ++pos_;
      while (Peek() != ']') {
        if (!value.Members.empty()) {
          Expect(',');
        }
        value.Members.push_back(Name(false));
      }
      ++pos_;
    } else if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
      value.Number = Integer();
    } else if (IdentStart(c)) {
      value.Type = TFormValue::Identifier;
      value.Text = Name(true);
    } else {
      Fail("Wert erwartet");
    }
    return value;
  }

  std::int64_t Integer() {
    bool negative = false;
    if (text_[pos_] == '-' || text_[pos_] == '+') {
      negative = text_[pos_++] == '-';
    }
    const bool hex = pos_ < text_.size() && text_[pos_] == '$';
    pos_ += hex;
    const std::size_t start = pos_;
    std::int64_t number = 0;
    while (pos_ < text_.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text_[pos_]))
                                       : std::isdigit(static_cast<unsigned char>(text_[pos_])))) {
      const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_++])));
      number = number * (hex ? 16 : 10) +
               (std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : d - 'a' + 10);
      if (number > 0xFFFFFFFFLL) {
        Fail("Zahl zu groß");
      }
    }
    if (pos_ == start) {
      Fail("Zahl erwartet");
    }
    return negative ? -number : number;
  }

  // Quoted parts and #codes side by side, parts joined by '+' across lines.
  std::string String() {
    std::string out;
    for (;;) {
      if (pos_ < text_.size() && text_[pos_] == '\'') {
        Quoted(out);
      } else if (pos_ < text_.size() && text_[pos_] == '#') {
        ++pos_;
        const std::int64_t code = Integer();
        if (code < 0 || code > 0x10FFFF) {
          Fail("Zeichencode außerhalb des Bereichs");
        }
        AppendUtf8(out, static_cast<std::uint32_t>(code));
      } else if (Peek() == '+') {
        ++pos_;
        const char next = Peek();
        if (next != '\'' && next != '#') {
          Fail("Zeichenkette erwartet");
        }
      } else {
        return out;
      }
    }
  }

  void Quoted(std::string& out) {
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size() || text_[pos_] == '\n') {
        Fail("Zeichenkette nicht abgeschlossen");
      }
      if (text_[pos_] == '\'') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
          out += '\'';
          pos_ += 2;
          continue;
        }
        ++pos_;
        return;
      }
      out += text_[pos_++];
    }
  }

  const std::string& text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

} // namespace

TFormObject ParseFormStream(const std::string& text) {
  return Parser(text).Document();
}
