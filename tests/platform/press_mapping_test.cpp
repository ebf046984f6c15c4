// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mapping of device pixels back to logical ones, against its definition:
// a device pixel belongs to the logical pixel v with DeviceEdge(v) <= d <
// DeviceEdge(v + 1). Checked at the ratios of common screens, at the ratios
// where a first estimate from d / ratio falls on either side of the answer,
// and at the ratio a 16.16 fixed-point metric reports for 1.1.

#include "platform/qt/qt_surface.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<double> Ratios() {
  std::vector<double> ratios;
  for (int hundredths = 101; hundredths <= 300; ++hundredths) {
    ratios.push_back(hundredths / 100.0);
  }
  ratios.push_back(72089.0 / 65536.0);
  return ratios;
}

std::string RatioName(const ::testing::TestParamInfo<double>& info) {
  char text[32];
  std::snprintf(text, sizeof text, "ratio_%.7g", info.param);
  std::string name = text;
  for (char& c : name) {
    c = c == '.' ? '_' : c;
  }
  return name;
}

class PressMappingTest : public ::testing::TestWithParam<double> {};

// Device pixels up to a logical 5000, more than any screen is wide.
constexpr std::int64_t kLogicalSpan = 5000;

TEST_P(PressMappingTest, EveryDevicePixelBelongsToTheLogicalPixelWhoseEdgesHoldIt) {
  const double ratio = GetParam();
  for (std::int64_t v = 0; v < kLogicalSpan; ++v) {
    for (std::int64_t d = DeviceEdge(v, ratio); d < DeviceEdge(v + 1, ratio); ++d) {
      ASSERT_EQ(LogicalAt(d, ratio), v) << "device pixel " << d;
    }
  }
  ASSERT_EQ(LogicalAt(-1, ratio), -1);
}

// Qt reports a press as the window system's device position divided by the
// ratio: a whole device pixel, or one with a fraction where the device is finer.
// Every position inside device pixel d, counted from the client's shown device
// edge, presses the logical pixel that covers d.
TEST_P(PressMappingTest, APressAnywhereInADevicePixelPressesTheLogicalPixelThatCoversIt) {
  const double ratio = GetParam();
  for (const std::int32_t clientOffset : {0, 19, 22, 37}) {
    const std::int64_t shown = DeviceEdge(clientOffset, ratio);
    for (std::int64_t v = 0; v < kLogicalSpan; v += 7) {
      for (std::int64_t d = DeviceEdge(v, ratio); d < DeviceEdge(v + 1, ratio); ++d) {
        for (const double fraction : {0.0, 0.25, 0.5, 0.75, 0.99}) {
          const double position = (static_cast<double>(shown + d) + fraction) / ratio;
          ASSERT_EQ(PressedPixel(position, clientOffset, ratio), v)
              << "device pixel " << d << " + " << fraction << ", client at " << clientOffset;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PressMappingTest, ::testing::ValuesIn(Ratios()), RatioName);

} // namespace
