// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Copies made in worker processes: every format comes through the sandbox, a
// worker that crashes, hangs or runs out of memory costs its photo and not the
// run, and stopping leaves no process and no descriptor behind.

#include "deck/address_sanitizer.h"
#include "deck/workers.h"
#include "tests/deck/photo_fixtures.h"
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using vips::VImage;

namespace {

// The photos of a test, opened as the deck opens them, and their copies.
class Tasks {
public:
  explicit Tasks(const ScratchFolder& folder) : folder_(folder) {}
  ~Tasks() {
    for (const CopyTask& task : tasks_) {
      close(task.Photo);
      close(task.Copy);
    }
  }
  // Adds the task of a photo of these bytes.
  void Add(const std::string& bytes) {
    std::string name = "photo" + std::to_string(tasks_.size());
    folder_.WriteText(name, bytes);
    CopyTask task;
    task.Photo = open(folder_.File(name).c_str(), O_RDONLY | O_CLOEXEC);
    task.Copy =
        open(folder_.File(name + ".jpg").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    tasks_.push_back(task);
  }
  const std::vector<CopyTask>& All() const { return tasks_; }
  // The copy written for task i, decoded.
  VImage Copy(std::size_t i) const {
    std::ifstream file(folder_.File("photo" + std::to_string(i) + ".jpg"), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    kept_.push_back(bytes.str());
    return VImage::new_from_buffer(kept_.back().data(), kept_.back().size(), "");
  }

private:
  const ScratchFolder& folder_;
  std::vector<CopyTask> tasks_;
  mutable std::vector<std::string> kept_;
};

std::string Encoded(const VImage& image, const char* suffix) {
  void* data = nullptr;
  std::size_t size = 0;
  image.write_to_buffer(suffix, &data, &size);
  std::string bytes(static_cast<char*>(data), size);
  g_free(data);
  return bytes;
}

// A picture in Display P3 with its profile, as a phone writes it: the copy
// shows it in sRGB only when the colour library still works in the sandbox.
VImage DisplayP3(int width, int height) {
  VImage p3 = (VImage::black(width, height, VImage::option()->set("bands", 3)) +
               std::vector<double>{187, 71, 58})
                  .cast(VIPS_FORMAT_UCHAR)
                  .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
  return p3.icc_transform("p3", VImage::option()->set("input_profile", "p3"));
}

// The program's own descriptors, by number.
std::vector<int> OpenDescriptors() {
  std::vector<int> open;
  DIR* folder = opendir("/proc/self/fd");
  while (dirent* entry = readdir(folder)) {
    if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != dirfd(folder))
      open.push_back(std::atoi(entry->d_name));
  }
  closedir(folder);
  return open;
}

// True when this process has no child left, running or unwaited for.
bool NoChildren() {
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// Points MakeCopies at another worker program while it lives.
class WorkerProgramSet {
public:
  explicit WorkerProgramSet(const char* program) { setenv("ZWIKKO_DECK_WORKER", program, 1); }
  ~WorkerProgramSet() { unsetenv("ZWIKKO_DECK_WORKER"); }
};

// The worker whose decoder misbehaves on demand.
class MisbehavingWorker : public WorkerProgramSet {
public:
  MisbehavingWorker() : WorkerProgramSet(ZWIKKO_MISBEHAVING_WORKER) {}
};

TEST(MakeCopiesTest, EveryFormatIsCopiedInsideTheSandbox) {
  UseImageLibrary();
  ScratchFolder folder;
  Tasks tasks(folder);
  const char* const suffixes[] = {".jpg", ".png", ".heic", ".avif", ".webp", ".tif", ".jxl"};
  for (const char* suffix : suffixes)
    tasks.Add(Encoded(DisplayP3(1600, 1200), suffix));
  std::vector<int> seen;
  auto progress = [&](int done, int total) {
    seen.push_back(done);
    EXPECT_EQ(total, 7);
  };
  std::vector<CopyOutcome> outcomes = MakeCopies(tasks.All(), CopyLimits{}, progress, nullptr);
  ASSERT_EQ(outcomes.size(), 7u);
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(suffixes[i]);
    ASSERT_EQ(outcomes[i].Fault, CopyFault::None)
        << Explain(outcomes[i].Result.Why, 0, 0) << ", error " << outcomes[i].Error;
    EXPECT_TRUE(outcomes[i].Result.Made);
    EXPECT_EQ(outcomes[i].Result.Width, 1024);
    EXPECT_EQ(outcomes[i].Result.Height, 768);
    VImage copy = tasks.Copy(i);
    EXPECT_EQ(copy.width(), 1024);
    EXPECT_NEAR(copy.getpoint(512, 384)[0], 200, 6) << "the profile was not applied";
    EXPECT_NEAR(copy.getpoint(512, 384)[1], 60, 6);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(MakeCopiesTest, ThePhotosOwnFaultsComeBackAsRefusals) {
  UseImageLibrary();
  ScratchFolder folder;
  Tasks tasks(folder);
  std::string jpeg = Encoded(Scene(1, 800, 600), ".jpg");
  tasks.Add(jpeg.substr(0, jpeg.size() / 2));
  tasks.Add("Urlaub 2024\n");
  tasks.Add("");
  std::vector<CopyOutcome> outcomes = MakeCopies(tasks.All(), CopyLimits{}, {}, nullptr);
  const Refusal expected[] = {Refusal::Damaged, Refusal::NotAPhoto, Refusal::Empty};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(outcomes[i].Fault, CopyFault::Refused) << i;
    EXPECT_EQ(outcomes[i].Result.Why, expected[i]) << i;
    EXPECT_FALSE(outcomes[i].Result.Made) << i;
  }
}

// An 8 x 8 grey TIFF, uncompressed, with a tag no reader knows, which libtiff
// warns about and reads past.
std::string TiffWithAnUnknownTag() {
  std::string bytes = "II*";
  auto put16 = [&](unsigned value) {
    bytes += static_cast<char>(value & 0xff);
    bytes += static_cast<char>(value >> 8);
  };
  auto put32 = [&](unsigned value) {
    put16(value & 0xffff);
    put16(value >> 16);
  };
  bytes += '\0';
  put32(8);
  const unsigned entries = 9, pixels_at = 8 + 2 + entries * 12 + 4;
  const unsigned tags[][4] = {{256, 3, 1, 8}, {257, 3, 1, 8},     {258, 3, 1, 8},
                              {259, 3, 1, 1}, {262, 3, 1, 1},     {273, 4, 1, pixels_at},
                              {278, 3, 1, 8}, {279, 4, 1, 8 * 8}, {65000, 3, 1, 7}};
  put16(entries);
  for (const auto& tag : tags) {
    put16(tag[0]);
    put16(tag[1]);
    put32(tag[2]);
    put32(tag[3]);
  }
  put32(0);
  bytes.append(8 * 8, static_cast<char>(128));
  return bytes;
}

TEST(MakeCopiesTest, TheDecodersWarningsComeBackCounted) {
  UseImageLibrary();
  ScratchFolder folder;
  Tasks tasks(folder);
  tasks.Add(TiffWithAnUnknownTag());
  tasks.Add(Encoded(Scene(1, 96, 64), ".jpg"));
  std::vector<CopyOutcome> outcomes = MakeCopies(tasks.All(), CopyLimits{}, {}, nullptr);
  ASSERT_EQ(outcomes[0].Fault, CopyFault::None);
  EXPECT_GT(outcomes[0].Warnings, 0) << "the unknown tag";
  ASSERT_EQ(outcomes[1].Fault, CopyFault::None);
  EXPECT_EQ(outcomes[1].Warnings, 0) << "a plain JPEG";
}

TEST(MakeCopiesTest, ADescriptorNotOpenFailsItsTaskAlone) {
  UseImageLibrary();
  ScratchFolder folder;
  Tasks tasks(folder);
  for (unsigned seed = 1; seed <= 3; ++seed)
    tasks.Add(Encoded(Scene(seed, 300, 200), ".png"));
  std::vector<CopyTask> given = tasks.All();
  given[0].Photo = -1;
  given[1].Copy = 1000;
  CopyLimits one;
  one.Workers = 1;
  std::vector<CopyOutcome> outcomes = MakeCopies(given, one, {}, nullptr);
  EXPECT_EQ(outcomes[0].Fault, CopyFault::ReadFailed);
  EXPECT_EQ(outcomes[1].Fault, CopyFault::WriteFailed);
  EXPECT_EQ(outcomes[2].Fault, CopyFault::None);
  EXPECT_TRUE(NoChildren());
}

TEST(MakeCopiesTest, WithoutAWorkerProgramEveryTaskFailsAtOnce) {
  UseImageLibrary();
  ScratchFolder folder;
  WorkerProgramSet missing(folder.File("no-such-worker").c_str());
  Tasks tasks(folder);
  for (unsigned seed = 1; seed <= 3; ++seed)
    tasks.Add(Encoded(Scene(seed, 300, 200), ".png"));
  auto start = std::chrono::steady_clock::now();
  std::vector<CopyOutcome> outcomes = MakeCopies(tasks.All(), CopyLimits{}, {}, nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  for (const CopyOutcome& outcome : outcomes) {
    EXPECT_EQ(outcome.Fault, CopyFault::Crashed);
    EXPECT_EQ(outcome.Error, ENOENT);
  }
  EXPECT_TRUE(NoChildren());
}

TEST(MakeCopiesTest, ACrashingDecoderCostsOnlyItsPhoto) {
  UseImageLibrary();
  MisbehavingWorker misbehaving;
  ScratchFolder folder;
  Tasks tasks(folder);
  const std::vector<std::string> photos = {"crash", Encoded(Scene(1, 300, 200), ".png"), "crash",
                                           Encoded(Scene(2, 300, 200), ".jpg"),
                                           Encoded(Scene(3, 300, 200), ".webp")};
  for (const std::string& photo : photos)
    tasks.Add(photo);
  CopyLimits two;
  two.Workers = 2;
  std::vector<CopyOutcome> outcomes = MakeCopies(tasks.All(), two, {}, nullptr);
  const CopyFault expected[] = {CopyFault::Crashed, CopyFault::None, CopyFault::Crashed,
                                CopyFault::None, CopyFault::None};
  for (std::size_t i = 0; i < photos.size(); ++i)
    EXPECT_EQ(outcomes[i].Fault, expected[i]) << "task " << i;
  EXPECT_EQ(tasks.Copy(3).width(), 300);
  EXPECT_TRUE(NoChildren());
}

TEST(MakeCopiesTest, AHangIsEndedAtTheTimeBound) {
  UseImageLibrary();
  MisbehavingWorker misbehaving;
  ScratchFolder folder;
  Tasks tasks(folder);
  tasks.Add("hang");
  tasks.Add(Encoded(Scene(1, 300, 200), ".png"));
  CopyLimits limits;
  limits.Workers = 1;
  limits.Seconds = 1;
  auto start = std::chrono::steady_clock::now();
  std::vector<CopyOutcome> outcomes = MakeCopies(tasks.All(), limits, {}, nullptr);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(outcomes[0].Fault, CopyFault::TimedOut);
  EXPECT_EQ(outcomes[1].Fault, CopyFault::None) << "the worker was not replaced";
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_TRUE(NoChildren());
}

TEST(MakeCopiesTest, StoppingEndsTheWorkersAndLeavesNothingOpen) {
  UseImageLibrary();
  MisbehavingWorker misbehaving;
  ScratchFolder folder;
  Tasks tasks(folder);
  for (int i = 0; i < 6; ++i)
    tasks.Add("hang");
  const std::vector<int> before = OpenDescriptors();
  std::atomic<bool> stop{false};
  std::thread raise([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    stop = true;
  });
  CopyLimits limits;
  limits.Workers = 3;
  auto start = std::chrono::steady_clock::now();
  std::vector<CopyOutcome> outcomes = MakeCopies(tasks.All(), limits, {}, &stop);
  auto took = std::chrono::steady_clock::now() - start;
  raise.join();
  for (const CopyOutcome& outcome : outcomes)
    EXPECT_EQ(outcome.Fault, CopyFault::Stopped);
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_TRUE(NoChildren());
  EXPECT_EQ(OpenDescriptors(), before);
}

// A photo whose decoding needs more than the worker's memory, between two
// that need little: the big one is "out of memory", never "damaged", and the
// worker that replaces the one that ran out copies the next.
TEST(MakeCopiesTest, APhotoTooBigForTheMemoryLimitIsOutOfMemoryNotDamaged) {
#ifdef ZWIKKO_ADDRESS_SANITIZER
  GTEST_SKIP() << "no address-space limit under AddressSanitizer";
#endif
  UseImageLibrary();
  ScratchFolder folder;
  Tasks tasks(folder);
  tasks.Add(Encoded(Scene(1, 400, 300), ".jpg"));
  // An interlaced PNG is decoded whole: 6000 x 6000 pixels take 108 MB, more
  // than a worker has left of 300 MB once its libraries are in.
  void* data = nullptr;
  std::size_t size = 0;
  VImage::black(6000, 6000, VImage::option()->set("bands", 3))
      .write_to_buffer(".png", &data, &size, VImage::option()->set("interlace", true));
  tasks.Add(std::string(static_cast<char*>(data), size));
  g_free(data);
  tasks.Add(Encoded(Scene(2, 400, 300), ".jpg"));
  CopyLimits limits;
  limits.Workers = 1;
  limits.MemoryBytes = ZWIKKO_WORKER_MEMORY_FOR_TESTS;
  std::vector<CopyOutcome> outcomes = MakeCopies(tasks.All(), limits, {}, nullptr);
  EXPECT_EQ(outcomes[0].Fault, CopyFault::None);
  EXPECT_EQ(outcomes[1].Fault, CopyFault::OutOfMemory)
      << "refused as " << Explain(outcomes[1].Result.Why, 0, 0);
  EXPECT_EQ(outcomes[2].Fault, CopyFault::None);
  EXPECT_TRUE(NoChildren());
  // Under the ordinary limit the same photo is copied.
  lseek(tasks.All()[1].Photo, 0, SEEK_SET);
  EXPECT_EQ(MakeCopies({tasks.All()[1]}, CopyLimits{}, {}, nullptr)[0].Fault, CopyFault::None);
}

} // namespace
