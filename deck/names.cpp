// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/names.h"

#include <cstdint>
#include <cstdio>

std::size_t Utf8Length(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80)
    return 1;
  std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                       : lead >= 0xe0 && lead <= 0xef ? 3
                       : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                      : 0;
  if (length == 0 || at + length > text.size())
    return 0;
  std::uint32_t code = lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80)
      return 0;
    code = code << 6 | (byte(at + i) & 0x3f);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  bool surrogate = code >= 0xd800 && code <= 0xdfff;
  return code < least[length] || code > 0x10ffff || surrogate ? 0 : length;
}

std::string Shown(const std::string& name) {
  std::string out;
  for (std::size_t at = 0; at < name.size();) {
    const auto c = static_cast<std::uint8_t>(name[at]);
    std::size_t length = Utf8Length(name, at);
    bool control = c < 0x20 || c == 0x7f ||
                   (length == 2 && c == 0xc2 && static_cast<std::uint8_t>(name[at + 1]) < 0xa0);
    if (length > 0 && !control && c != '\\') {
      out.append(name, at, length);
      at += length;
      continue;
    }
    char escaped[8];
    switch (c) {
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\r':
      out += "\\r";
      break;
    case 0x1b:
      out += "\\e";
      break;
    default:
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
    ++at;
  }
  return out;
}

std::string AsText(const std::string& name) {
  std::string out;
  for (std::size_t at = 0; at < name.size();) {
    const auto c = static_cast<std::uint8_t>(name[at]);
    std::size_t length = Utf8Length(name, at);
    bool c1 = length == 2 && c == 0xc2 && static_cast<std::uint8_t>(name[at + 1]) < 0xa0;
    if (c < 0x20 || c == 0x7f || c1) {
      out += ' ';
      at += c1 ? 2 : 1;
    } else if (length > 0) {
      out.append(name, at, length);
      at += length;
    } else if (c < 0xa0) {
      out += ' '; // a C1 control character in Latin-1
      ++at;
    } else {
      out += static_cast<char>(0xc0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3f));
      ++at;
    }
  }
  return out;
}
