// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Names of any bytes as the deck shows them: escaped for a terminal, valid
// UTF-8 in a desktop entry, and a slug that is valid UTF-8 too.

#include "deck/entries.h"
#include "deck/names.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
  const char* Name;
  std::string Bytes;
  std::string Shown;  // on a terminal
  std::string AsText; // in a desktop entry
  std::string Slug;
};

void PrintTo(const NameCase& name, std::ostream* out) {
  *out << name.Name;
}

class NameTest : public testing::TestWithParam<NameCase> {};

TEST_P(NameTest, ShownEscapedAndWrittenAsValidText) {
  const NameCase& name = GetParam();
  EXPECT_EQ(Shown(name.Bytes), name.Shown);
  EXPECT_EQ(AsText(name.Bytes), name.AsText);
  EXPECT_EQ(SlugOf(name.Bytes), name.Slug);
  const std::string text = AsText(name.Bytes);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = Utf8Length(text, at);
    ASSERT_GT(length, 0u) << "invalid UTF-8 at byte " << at;
    at += length;
  }
}

const NameCase NameCases[] = {
    {"Plain", "Urlaub 2024", "Urlaub 2024", "Urlaub 2024", "Urlaub_2024"},
    {"Umlauts", "Grüße", "Grüße", "Grüße", "Grüße"},
    {"Newline", "zwei\nZeilen", "zwei\\nZeilen", "zwei Zeilen", "zwei_Zeilen"},
    {"Escape", "\x1b[2Jweg", "\\e[2Jweg", " [2Jweg", "__2Jweg"},
    {"CarriageReturnAndTab", "a\rb\tc", "a\\rb\\tc", "a b c", "a_b_c"},
    {"Latin1", "caf\xe9", "caf\\xe9", "café", "caf_"},
    {"C1Control", "x\xc2\x9by", "x\\xc2\\x9by", "x y", "x_y"},
    {"Backslash", "a\\b", "a\\\\b", "a\\b", "a_b"},
    {"OverlongSlash", "\xc0\xaf", "\\xc0\\xaf", "À¯", "__"},
    {"CutSequence", "ab\xe2\x82", "ab\\xe2\\x82", "abâ ", "ab__"},
};

INSTANTIATE_TEST_SUITE_P(Names, NameTest, testing::ValuesIn(NameCases),
                         [](const testing::TestParamInfo<NameCase>& entry) {
                           return std::string(entry.param.Name);
                         });

} // namespace
