// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// On a desktop so large that a surface of its size does not fit under the
// memory limit the test sets: the failure is reported in the error box once
// the resize has been handled, and the window goes on with its old surface.

#include "platform/testing/dialogs_testing.h"
#include "tests/platform/probe_form.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Limits the address space to what the process holds now plus headroom, while
// it lives.
class AddressSpaceLimit {
public:
  explicit AddressSpaceLimit(std::uint64_t headroom) {
    getrlimit(RLIMIT_AS, &old_);
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%lu", &pages) != 1) {
        pages = 0;
      }
      std::fclose(statm);
    }
    rlimit limit = old_;
    limit.rlim_cur = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + headroom;
    set_ = pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
  bool Set() const { return set_; }

private:
  rlimit old_{};
  bool set_ = false;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST_F(FormsTest, SurfaceBeyondTheMemoryLimitIsReportedAfterTheResizeAndTheOldOneStays) {
  if (kAddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
  }
  Start();
  const TScreenFacts screen = ScreenFacts();
  constexpr std::uint64_t kHeadroom = std::uint64_t{512} << 20;
  ASSERT_GT(std::uint64_t(screen.DesktopWidth) * std::uint64_t(screen.DesktopHeight) * 4,
            2 * kHeadroom)
      << "the suite's desktop is too small to exceed the limit";
  TCanvas& canvas = form->Canvas();
  const int width = canvas.SurfaceWidth();
  const int height = canvas.SurfaceHeight();
  canvas.Brush = TBrush{clYellow, bsSolid};
  canvas.FillRect(Rect(0, 0, 20, 20));
  {
    AddressSpaceLimit limit(kHeadroom);
    ASSERT_TRUE(limit.Set());
    EXPECT_NO_THROW(DeliverClientResize(*form, screen.DesktopWidth, screen.DesktopHeight));
    EXPECT_TRUE(boxes.empty()) << "a box opened inside the resize handling";
    ProcessMessages();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Kind, TMessageBoxKind::Error);
  EXPECT_TRUE(form->Calls.empty()) << "OnResize ran without a surface";
  EXPECT_EQ(canvas.SurfaceWidth(), width);
  EXPECT_EQ(canvas.SurfaceHeight(), height);
  EXPECT_EQ(canvas.Pixel(5, 5), clYellow);

  PressMouse(*form, mbLeft, {}, 4, 4);
  EXPECT_EQ(form->Presses.size(), 1u);
  form->Invalidate();
  ProcessMessages();
  EXPECT_EQ(form->Calls, std::vector<std::string>{"paint"});
  EXPECT_EQ(canvas.Pixel(5, 5), form->Color());
}

} // namespace
