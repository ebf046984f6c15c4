// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_bench_startup [--rows=FILE] [--runs=N]: the program's start-up time and
// peak memory, each taken from fresh processes of the bench driver, a copy of
// which lies in a folder with the pictures it loads.

#include "bench/bare_read.h"
#include "bench/monotonic.h"
#include "bench/photos.h"
#include "bench/rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct DriverRun {
  double StartupMs = 0; // from just before exec to the end of the first paint
  double PeakMiB = 0;   // the driver's peak resident set
  double FlipMs = 0;    // "flip" only: the first drawing of picture 0's face
  std::string File;     // "flip" only: the file of picture 0
};

// A fresh folder holding a copy of driver and copies of the pictures; returns the copy's path.
std::string PrepareFolder(const fs::path& folder, const fs::path& driver,
                          const std::vector<std::string>& pictures) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path program = folder / "zwikko";
  fs::copy_file(driver, program);
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    fs::copy_file(pictures[k], folder / ("bild" + std::to_string(k + 1) + ".jpg"));
  }
  return program.string();
}

// Reads everything the child writes to fd until it closes it.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::vector<char*> OffscreenEnvironment(std::vector<std::string>& storage) {
  storage.clear();
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0) {
      storage.emplace_back(*entry);
    }
  }
  storage.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> env;
  for (std::string& entry : storage) {
    env.push_back(entry.data());
  }
  env.push_back(nullptr);
  return env;
}

// Starts program with its arguments, offscreen, and returns what it writes to
// standard output; its standard error goes to log. Sets started to the moment
// just before the start. Throws when it fails.
std::string RunProgram(const std::string& program, std::vector<std::string> args,
                       const std::string& log, std::int64_t& started) {
  int out[2];
  if (pipe(out) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  std::vector<std::string> storage;
  std::vector<char*> env = OffscreenEnvironment(storage);
  pid_t pid = 0;
  started = MonotonicNs();
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  const std::string report = failed ? std::string() : ReadAll(out[0]);
  close(out[0]);
  int status = 0;
  if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(program + " failed, see " + log);
  }
  return report;
}

// Runs the driver copy program with args (a mode, "paint", "faces" or "flip",
// first) and reads its report; throws when it fails. Qt's chatter goes to a log
// beside it.
DriverRun RunDriver(const std::string& program, const std::vector<std::string>& args) {
  const std::string& mode = args.front();
  std::int64_t started = 0;
  const std::string report = RunProgram(program, args, program + ".log", started);
  long long painted = 0, peakKb = 0, flipNs = 0;
  char file[256] = "";
  const int fields =
      std::sscanf(report.c_str(), "painted %lld peak_kb %lld flip_ns %lld file %255s", &painted,
                  &peakKb, &flipNs, file);
  if (fields < 2 || (mode == "flip" && fields != 4)) {
    throw std::runtime_error(program + " gave no report: " + report);
  }
  return DriverRun{(painted - started) / 1e6, peakKb / 1024.0, flipNs / 1e6, file};
}

// The bare decode of file by libjpeg alone, in a fresh process of its own.
double FreshDecodeMs(const std::string& freshDecode, const std::string& file) {
  std::int64_t started = 0;
  const std::string report = RunProgram(freshDecode, {file}, freshDecode + ".log", started);
  long long decodedNs = 0;
  if (std::sscanf(report.c_str(), "decoded_ns %lld", &decodedNs) != 1) {
    throw std::runtime_error(freshDecode + " gave no report: " + report);
  }
  return decodedNs / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

std::vector<std::string> Photos(PhotoRecipe (*recipe)(int)) {
  std::vector<std::string> paths;
  for (int k = 0; k < 18; ++k) {
    paths.push_back(PhotoFile(PhotoCacheFolder(), recipe(k)));
  }
  return paths;
}

PhotoRecipe TinyPhoto(int k) {
  return PhotoRecipe{64, 64, false, 200 + k};
}

// The bytes a decoded photo must hold: its pixels, 4 bytes each. Its file's
// bytes are never read again.
double HeldMiB() {
  double bytes = 0;
  for (int k = 0; k < 18; ++k) {
    const PhotoRecipe recipe = DeckPhoto(k);
    bytes += double(recipe.Width) * recipe.Height * 4;
  }
  return bytes / (1024.0 * 1024.0);
}

// Freed memory goes back to the virtual machine's host in blocks of 2 MiB about
// 2 s after it is freed; a huge page fetched anew costs several times a warm
// one. A start after this pause meets memory as a player's start does.
void WaitUntilMemoryIsCold() {
  usleep(3'000'000);
}

// The medians of runs of one way of reading.
struct ReadMedians {
  std::vector<double> Clears, Copies;
  void Add(const BareRead& read) {
    Clears.push_back(read.ClearMs);
    Copies.push_back(read.CopyMs);
  }
  double Total() const { return Median(Clears) + Median(Copies); }
};

constexpr double kStartupTarget = 1.15;

// The medians of start-ups in one memory state, and of the least reading.
struct StartupFigures {
  double Photo = 0, Tiny = 0;
  ReadMedians Huge, Plain;
  const ReadMedians& Least() const { return Huge.Total() < Plain.Total() ? Huge : Plain; }
  double Floor() const { return Tiny + Least().Total(); }
};

// Start-up as the player starts the game (--fit, the folder named): with the
// photo deck, with tiny pictures, and the bare reading of the photo files both
// ways, the runs alternating; each after a pause when cold, else back to back.
StartupFigures MeasureStartups(const std::string& photoProgram, const std::string& tinyProgram,
                               const std::vector<std::string>& photoFiles, int runs, bool cold) {
  const auto pause = [cold] {
    if (cold) {
      WaitUntilMemoryIsCold();
    }
  };
  const auto start = [&](const std::string& program) {
    pause();
    return RunDriver(program, {"paint", "--fit", fs::path(program).parent_path().string()})
        .StartupMs;
  };
  StartupFigures figures;
  std::vector<double> photo, tiny;
  for (int i = 0; i < runs; ++i) {
    photo.push_back(start(photoProgram));
    tiny.push_back(start(tinyProgram));
    pause();
    figures.Huge.Add(BareReadMs(photoFiles, true));
    pause();
    figures.Plain.Add(BareReadMs(photoFiles, false));
  }
  figures.Photo = Median(photo);
  figures.Tiny = Median(tiny);
  return figures;
}

// Start-up in cold memory, as a player meets it, against start-up with tiny
// pictures plus the least cost of reading the photo files whole; the same
// started back to back, warm, is noted.
BenchRow StartupRow(const std::string& photoProgram, const std::string& tinyProgram,
                    const std::vector<std::string>& photoFiles, int runs) {
  RunDriver(photoProgram, {"paint"}); // warms the page cache for both
  RunDriver(tinyProgram, {"paint"});
  const StartupFigures warm = MeasureStartups(photoProgram, tinyProgram, photoFiles, runs, false);
  const StartupFigures cold = MeasureStartups(photoProgram, tinyProgram, photoFiles, runs, true);
  for (const StartupFigures* f : {&cold, &warm}) {
    std::printf("start-up, %s: %.1f ms with the photos, %.1f ms with tiny pictures; reading the "
                "18 photo files whole costs at least %.1f ms (clearing fresh memory for them: "
                "huge pages %.1f ms, plain pages %.1f ms; copying them in %.1f ms), so the floor "
                "is %.1f ms and the target allows %.1f ms\n",
                f == &cold ? "each start in cold memory" : "starts back to back", f->Photo, f->Tiny,
                f->Least().Total(), Median(f->Huge.Clears), Median(f->Plain.Clears),
                Median(f->Least().Copies), f->Floor(), f->Floor() * kStartupTarget);
  }
  char note[96];
  std::snprintf(note, sizeof note, "vs tiny deck %.2f; back to back %.2f", cold.Photo / cold.Tiny,
                warm.Photo / warm.Floor());
  return BenchRow{
      "start-up, 18 x 12 MP, cold memory", cold.Photo, cold.Floor(), "ms", kStartupTarget, note};
}

constexpr double kFirstFlipTarget = 1.10;

// The first drawing of a face as the player meets it: a fresh process that has
// loaded the 18 photos draws picture 0, into memory no decode used before;
// against libjpeg alone decoding that file into a fresh mapping of plain pages,
// in a fresh process too. The runs alternate.
BenchRow FirstFlipRow(const std::string& photoProgram, const std::string& freshDecode, int runs) {
  const std::string folder = fs::path(photoProgram).parent_path().string();
  std::vector<double> flips, decodes;
  std::string file;
  for (int i = 0; i < runs; ++i) {
    const DriverRun run = RunDriver(photoProgram, {"flip"});
    flips.push_back(run.FlipMs);
    file = run.File;
    decodes.push_back(FreshDecodeMs(freshDecode, folder + "/" + file));
  }
  std::printf("first flip, fresh process: picture 0 is %s; the drawing %.1f ms (%.1f to %.1f), "
              "libjpeg alone %.1f ms (%.1f to %.1f), medians of %d processes each\n",
              file.c_str(), Median(flips), *std::min_element(flips.begin(), flips.end()),
              *std::max_element(flips.begin(), flips.end()), Median(decodes),
              *std::min_element(decodes.begin(), decodes.end()),
              *std::max_element(decodes.begin(), decodes.end()), runs);
  return BenchRow{"first flip, 12 MP, fresh process", Median(flips), Median(decodes), "ms",
                  kFirstFlipTarget};
}

BenchRow MemoryRow(const std::string& photoProgram, const std::string& emptyProgram, double heldMiB,
                   int runs) {
  std::vector<double> photo, empty;
  for (int i = 0; i < runs; ++i) {
    photo.push_back(RunDriver(photoProgram, {"faces"}).PeakMiB);
    empty.push_back(RunDriver(emptyProgram, {"faces"}).PeakMiB);
  }
  return BenchRow{"memory, 18 x 12 MP drawn", Median(photo), Median(empty) + heldMiB, "MiB", 1.10};
}

} // namespace

int main(int argc, char** argv) {
  std::string rowsPath;
  int runs = 9;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rows=", 0) == 0) {
      rowsPath = arg.substr(7);
    } else if (arg.rfind("--runs=", 0) == 0) {
      runs = std::max(1, std::atoi(arg.c_str() + 7));
    } else {
      std::fprintf(stderr, "usage: %s [--rows=FILE] [--runs=N]\n", argv[0]);
      return 2;
    }
  }
  try {
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path driver = here / "zwikko_bench_driver";
    const std::string freshDecode = (here / "zwikko_bench_fresh_decode").string();
    const fs::path work = here / "runs";
    const std::vector<std::string> photos = Photos(DeckPhoto);
    const std::string photoProgram = PrepareFolder(work / "photos", driver, photos);
    const std::string tinyProgram = PrepareFolder(work / "tiny", driver, Photos(TinyPhoto));
    const std::string emptyProgram = PrepareFolder(work / "empty", driver, {});
    std::vector<BenchRow> rows;
    // The copies beside the program, which it reads.
    std::vector<std::string> photoCopies;
    for (std::size_t k = 0; k < photos.size(); ++k) {
      photoCopies.push_back((work / "photos" / ("bild" + std::to_string(k + 1) + ".jpg")).string());
    }
    rows.push_back(StartupRow(photoProgram, tinyProgram, photoCopies, runs));
    rows.push_back(FirstFlipRow(photoProgram, freshDecode, runs));
    rows.push_back(MemoryRow(photoProgram, emptyProgram, HeldMiB(), std::max(1, runs / 3)));
    if (!rowsPath.empty()) {
      return WriteRows(rowsPath, rows) ? 0 : 1;
    }
    std::fputs(FormatTable(rows).c_str(), stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zwikko_bench_startup: %s\n", e.what());
    return 1;
  }
  return 0;
}
