// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_bench_deck --rows=FILE --driver=PATH: what the deck tool's copies
// save the game, and how fast the tool makes them. The game is the bench
// driver (zwikko_bench_driver), a copy of which lies in each folder of pictures.
//   memory: the game with all faces drawn on a deck of copies of 18 x 12 MP
//     photos, against the game on 18 pictures of 1024 x 768;
//   first flip: the first face of a copy of a 48 MP photo, against libjpeg
//     alone decoding that same copy in a fresh process;
//   copies per second, 12 MP JPEG and HEIC: the tool's rate against
//     vipsthumbnail's with the same size and options on the same files, both
//     on a process per core (8 at most, as the tool), both paying their
//     processes' start-up (given as time per copy: at most 1/0.9 of it);
//   index: set-up's index of 100,000 files against find listing their sizes,
//     times and inodes (at most 2 times), and its peak memory (under 300 MiB);
//   start to window, 18 x 12 MP JPEG and 18 HEIC: the built zwikko-deck --play
//     on uncached photos, from its exec to its exec of the game (a stand-in
//     script), against vipsthumbnail making the same copies on as many
//     processes as the tool has workers, both paying their start-up (at most
//     1.2 times);
//   peak memory of a start and of a set-up at 2,000 and 100,000 files: the
//     tool's processes (a start's own, its largest worker and the index walk
//     it leaves behind) against 300 MiB.
// The program doubles as the game stand-in that notes the peaks of the start
// that exec'd it (--fit ...), and as the launcher that notes a run's peak
// (--peak-of PROGRAM ARGS...).

#include "bench/photos.h"
#include "bench/rows.h"
#include "deck/copy.h"
#include "deck/deal.h"
#include "deck/photo_index.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <vips/vips8>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int Pictures = 18;

struct DriverRun {
  double FlipMs = 0;
  double PeakMiB = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// A fresh folder holding a copy of the driver and the pictures as bild1.jpg ...
std::string GameFolder(const fs::path& folder, const std::string& driver,
                       const std::vector<std::string>& pictures) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(driver, folder / "zwikko");
  for (std::size_t k = 0; k < pictures.size(); ++k)
    fs::copy_file(pictures[k], folder / ("bild" + std::to_string(k + 1) + ".jpg"));
  return (folder / "zwikko").string();
}

// The driver in mode "faces" (every face drawn; its peak memory) or "flip"
// (the first face alone, timed).
DriverRun RunGame(const std::string& program, const char* mode) {
  std::string command =
      "QT_QPA_PLATFORM=offscreen '" + program + "' " + mode + " 2>'" + program + ".log'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    throw std::runtime_error("cannot start " + program);
  long long painted = 0, peak = 0, flip = 0;
  int read = std::fscanf(pipe, "painted %lld peak_kb %lld flip_ns %lld", &painted, &peak, &flip);
  if (pclose(pipe) != 0 || read < 2)
    throw std::runtime_error(program + " failed, see " + program + ".log");
  return {flip / 1e6, peak / 1024.0};
}

std::vector<DriverRun> RunGames(const std::string& program, const char* mode, int runs) {
  std::vector<DriverRun> all;
  for (int i = 0; i < runs; ++i)
    all.push_back(RunGame(program, mode));
  return all;
}

// libjpeg alone decoding file in a fresh process (zwikko_bench_fresh_decode).
double FreshDecodeMs(const std::string& freshDecode, const std::string& file) {
  FILE* pipe = popen(("'" + freshDecode + "' '" + file + "'").c_str(), "r");
  if (!pipe)
    throw std::runtime_error("cannot start " + freshDecode);
  long long decoded = 0;
  int read = std::fscanf(pipe, "decoded_ns %lld", &decoded);
  if (pclose(pipe) != 0 || read != 1)
    throw std::runtime_error(freshDecode + " failed on " + file);
  return decoded / 1e6;
}

double MedianPeak(const std::vector<DriverRun>& runs) {
  std::vector<double> values;
  for (const DriverRun& run : runs)
    values.push_back(run.PeakMiB);
  return Median(values);
}

// The deck tool's copy of a photo, written to folder.
std::string CopyOf(const std::string& photo, const fs::path& folder, int k) {
  CopyResult copy = MakeCopy(photo);
  if (!copy.Made)
    throw std::runtime_error("no copy of " + photo);
  fs::create_directories(folder);
  std::string path = (folder / ("copy" + std::to_string(k) + ".jpg")).string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(copy.Jpeg.data()),
             static_cast<std::streamsize>(copy.Jpeg.size()));
  return path;
}

// The photo as HEIC beside its JPEG, made once.
std::string HeicOf(const std::string& jpeg) {
  std::string heic = fs::path(jpeg).replace_extension(".heic").string();
  if (!fs::exists(heic)) {
    std::string temporary = heic + ".tmp.heic";
    vips::VImage::new_from_file(jpeg.c_str()).write_to_file(temporary.c_str());
    fs::rename(temporary, heic);
  }
  return heic;
}

double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A fresh folder of links to files.
fs::path LinkFolder(const fs::path& folder, const std::vector<std::string>& files) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const std::string& file : files)
    fs::create_symlink(file, folder / fs::path(file).filename());
  return folder;
}

// Seconds that vipsthumbnail takes for the files of folder into an empty out,
// as many processes at once as the tool has workers, each with one thread and,
// as the tool, no generated vector code.
double VipsThumbnailSeconds(const fs::path& folder, std::size_t files, unsigned workers,
                            const fs::path& out) {
  fs::remove_all(out);
  fs::create_directories(out);
  std::string command = "ls '" + folder.string() + "'/* | xargs -d '\\n' -P " +
                        std::to_string(workers) + " -n " +
                        std::to_string((files + workers - 1) / workers) +
                        " vipsthumbnail --vips-concurrency=1 --vips-novector -s 1024x1024 -o '" +
                        out.string() + "/%s.jpg[Q=85,subsample_mode=on,optimize_coding,strip]'";
  return Seconds([&] {
    if (std::system(command.c_str()) != 0)
      throw std::runtime_error("vipsthumbnail failed: " + command);
  });
}

// Milliseconds per copy: the tool's deal on a folder of links to the photos,
// into an empty cache, its copies made by its worker processes; and
// vipsthumbnail on the same files. Both on a process per core, as many as the
// tool runs at most (8), and both pay their processes' start-up (the tool
// starts its workers afresh for each deal); the note gives vipsthumbnail's
// rate also without its start-up, measured on the same batches of tiny
// pictures of the same format.
BenchRow RateRow(const std::string& label, const std::vector<std::string>& photos,
                 const std::vector<std::string>& tiny, const fs::path& work) {
  const fs::path folder = LinkFolder(work / "library", photos);
  const fs::path tinyFolder = LinkFolder(work / "tiny", tiny);
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<double> ours, theirs, startups;
  for (int round = 0; round < 5; ++round) {
    fs::path cache = work / "cache";
    fs::remove_all(cache);
    fs::create_directories(cache);
    ours.push_back(Seconds([&] {
      IndexRun run = IndexFolder(folder.string(), true, nullptr);
      CopyCache copies(cache.string());
      DealHistory history;
      std::mt19937_64 random(1);
      CopyLimits limits;
      limits.Workers = static_cast<int>(workers);
      Deal deal = DrawDeal(run.Index, copies, history, random, limits, nullptr, nullptr);
      if (deal.Copies.size() != photos.size())
        throw std::runtime_error("the deck tool refused photos of " + label);
    }));
    theirs.push_back(VipsThumbnailSeconds(folder, photos.size(), workers, work / "thumbnails"));
    startups.push_back(VipsThumbnailSeconds(tinyFolder, tiny.size(), workers, work / "thumbnails"));
  }
  const double n = static_cast<double>(photos.size());
  const double our_ms = Median(ours) * 1000 / n;
  const double their_ms = Median(theirs) * 1000 / n;
  char note[160];
  std::snprintf(note, sizeof note,
                "%.1f copies/s against vipsthumbnail's %.1f (%.2f of its rate; %.1f without its "
                "start-up)",
                1000 / our_ms, 1000 / their_ms, their_ms / our_ms,
                n / (Median(theirs) - Median(startups)));
  return BenchRow{label, our_ms, their_ms, "ms", 1 / 0.9, note};
}

// A library of count files, 100 to a folder, one in 500 a photo (the photos
// in turn).
void MakeLibrary(const fs::path& folder, int count, const std::vector<std::string>& photos) {
  fs::remove_all(folder);
  for (int i = 0; i < count; ++i) {
    fs::path place = folder / std::to_string(i / 100);
    if (i % 100 == 0)
      fs::create_directories(place);
    if (i % 500 == 0)
      fs::copy_file(photos[static_cast<std::size_t>(i / 500) % photos.size()],
                    place / ("foto" + std::to_string(i) + ".jpg"));
    else
      std::ofstream(place / ("notiz" + std::to_string(i) + ".txt")) << "Notiz\n";
  }
}

// The index of folder in a fresh process of this program (--index=FOLDER),
// which prints its own peak resident size: the time in ms and that size in
// MiB. (A child's rusage would count the pages it shared with the bench before
// its exec.)
std::pair<double, double> IndexInChild(const fs::path& folder) {
  auto start = std::chrono::steady_clock::now();
  const std::string option = "--index=" + folder.string();
  int ends[2];
  if (pipe(ends) != 0)
    throw std::runtime_error("no pipe");
  pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    execl("/proc/self/exe", "zwikko_bench_deck", option.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  char text[64] = {};
  ssize_t n = read(ends[0], text, sizeof text - 1);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the index of " + folder.string() + " failed");
  return {ms, std::atof(text) / 1024};
}

// The peak resident size of this process in KiB, from /proc/self/status.
double PeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0)
      return std::atof(line.c_str() + 6);
  }
  return 0;
}

// The index of 100,000 files against find listing their sizes, times and
// inodes; and its peak memory at 2,000 and 100,000 files against 300 MiB.
void IndexRows(const fs::path& work, const std::string& photo, std::vector<BenchRow>& rows) {
  MakeLibrary(work / "small-library", 2000, {photo});
  MakeLibrary(work / "library", 100000, {photo});
  std::vector<double> ours, theirs;
  double peak_small = 0, peak = 0;
  const std::string find =
      "find '" + (work / "library").string() + "' -printf '%s %T@ %i\\n' >/dev/null";
  for (int round = 0; round < 3; ++round) {
    auto [ms, mib] = IndexInChild(work / "library");
    ours.push_back(ms);
    peak = std::max(peak, mib);
    peak_small = std::max(peak_small, IndexInChild(work / "small-library").second);
    theirs.push_back(Seconds([&] {
                       if (std::system(find.c_str()) != 0)
                         throw std::runtime_error("find failed");
                     }) *
                     1000);
  }
  rows.push_back(BenchRow{"deck: index of 100,000 files", Median(ours), Median(theirs), "ms", 2,
                          "against find -printf '%s %T@ %i'"});
  char note[96];
  std::snprintf(note, sizeof note, "%.0f MiB at 2,000 files, against a bound of 300 MiB",
                peak_small);
  rows.push_back(BenchRow{"deck: index peak memory, 100,000 files", peak, 300, "MiB", 1, note});
  fs::remove_all(work / "small-library");
  fs::remove_all(work / "library");
}

// The first flip of the copy of a 48 MP photo (the only picture beside
// program) against libjpeg alone decoding that copy in a fresh process, the
// runs alternating; the copy's size and the original's flip are noted.
BenchRow FirstFlipRow(const std::string& program, const std::string& originalProgram,
                      const std::string& freshDecode) {
  const std::string copy = (fs::path(program).parent_path() / "bild1.jpg").string();
  std::vector<double> flips, decodes;
  for (int i = 0; i < 5; ++i) {
    flips.push_back(RunGame(program, "flip").FlipMs);
    decodes.push_back(FreshDecodeMs(freshDecode, copy));
  }
  const double original = RunGame(originalProgram, "flip").FlipMs;
  const vips::VImage header = vips::VImage::new_from_file(copy.c_str());
  char note[96];
  std::snprintf(note, sizeof note, "the copy %d x %d; the 48 MP original: %.0f ms", header.width(),
                header.height(), original);
  return BenchRow{
      "deck: first flip, 48 MP photo", Median(flips), Median(decodes), "ms", 1.10, note};
}

// The built deck tool.
const std::string DeckProgram = ZWIKKO_BENCH_DECK;

// This environment for the deck tool in the scratch folder home: its own
// entries, decks and cache, the given game, and no display, so that no window
// opens (a start shows its progress window only on a display).
std::vector<std::string> DeckEnvironment(const fs::path& home, const fs::path& cache,
                                         const std::string& game) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    const std::string text = *variable;
    const std::string name = text.substr(0, text.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "HOME" &&
        name != "XDG_DATA_HOME" && name != "XDG_CACHE_HOME" && name != "ZWIKKO_PROGRAM")
      variables.push_back(text);
  }
  for (const std::string& set :
       {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "share").string(),
        "XDG_CACHE_HOME=" + cache.string(), "ZWIKKO_PROGRAM=" + game})
    variables.push_back(set);
  return variables;
}

// Runs args with variables, its output into log, and waits for it: its exit
// code (-1 when it did not exit).
int Run(const std::vector<std::string>& args, const std::vector<std::string>& variables,
        const fs::path& log) {
  std::vector<char*> argv, envp;
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  for (const std::string& variable : variables)
    envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = -1;
  int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits for every process left to this one (a subreaper): the index walk a
// start leaves behind. The largest peak resident size among them, in KiB.
long ReapLeftBehind() {
  long peak = 0;
  rusage usage{};
  for (;;) {
    pid_t pid = wait4(-1, nullptr, 0, &usage);
    if (pid > 0)
      peak = std::max(peak, usage.ru_maxrss);
    else if (errno != EINTR)
      return peak;
  }
}

// A game that notes the folder it is given into note and ends; sh's start is
// its only cost.
std::string StandInScript(const fs::path& script, const fs::path& note) {
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$3\" >'" << note.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  return script.string();
}

// The photos in the folder a game was given, as noted in note.
int NotedPictures(const fs::path& note) {
  std::string folder;
  std::getline(std::ifstream(note), folder);
  int count = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    count += entry.path().extension() == ".jpg";
  return count;
}

// The milliseconds of zwikko-deck --play name from its exec until the game it
// execs has ended (the stand-in script), with an empty cache; the walk it
// leaves behind is waited for outside the time.
double StartMs(const std::vector<std::string>& variables, const fs::path& cache,
               const fs::path& note, const fs::path& log) {
  fs::remove_all(cache);
  fs::remove(note);
  auto start = std::chrono::steady_clock::now();
  int code = Run({DeckProgram, "--play", "Fotos"}, variables, log);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ReapLeftBehind();
  if (code != 0 || NotedPictures(note) != Pictures)
    throw std::runtime_error("the start did not play 18 copies, see " + log.string());
  return ms;
}

// A start of the photos (18) set up as the deck "Fotos", each round into an
// empty cache, against vipsthumbnail making their copies into an empty folder
// on as many one-thread processes as the start has workers; the runs alternate.
BenchRow StartRow(const std::string& label, const std::vector<std::string>& photos,
                  const fs::path& work) {
  const fs::path folder = LinkFolder(work / "Fotos", photos), cache = work / "cache";
  const fs::path note = work / "game-note", log = work / "deck.log";
  const auto variables =
      DeckEnvironment(work / "home", cache, StandInScript(work / "game.sh", note));
  if (Run({DeckProgram, folder.string()}, variables, log) != 0)
    throw std::runtime_error("set-up failed, see " + log.string());
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<double> ours, theirs;
  for (int round = 0; round < 5; ++round) {
    ours.push_back(StartMs(variables, cache, note, log));
    theirs.push_back(VipsThumbnailSeconds(folder, photos.size(), workers, work / "thumbnails") *
                     1000);
  }
  char note_text[128];
  std::snprintf(note_text, sizeof note_text,
                "vipsthumbnail on %u processes; the start %.0f to %.0f ms", workers,
                *std::min_element(ours.begin(), ours.end()),
                *std::max_element(ours.begin(), ours.end()));
  return BenchRow{label, Median(ours), Median(theirs), "ms", 1.2, note_text};
}

// This program's own file, which serves as the game stand-in and launcher.
std::string Self() {
  return fs::read_symlink("/proc/self/exe").string();
}

// The numbers in a file, in order.
std::vector<long> Numbers(const fs::path& file) {
  std::ifstream in(file);
  std::vector<long> numbers;
  for (long number = 0; in >> number;)
    numbers.push_back(number);
  return numbers;
}

// Peak resident sizes in MiB, the largest of three rounds: set-up's process;
// a start's own (up to its exec of the game), its largest worker, and the
// index walk it leaves behind.
struct DeckPeaks {
  double SetUp = 0, Own = 0, Worker = 0, Walk = 0;
  double Start() const { return std::max({Own, Worker, Walk}); }
};

// The peaks of a first set-up of a library of count files, and of a start on
// it with an empty cache, each run by --peak-of in a fresh process.
DeckPeaks PeaksAt(const fs::path& work, int count, const std::vector<std::string>& photos) {
  const fs::path library = work / "Bibliothek", cache = work / "cache", log = work / "deck.log";
  const fs::path note = work / "game-note", peaks = work / "peaks";
  MakeLibrary(library, count, photos);
  auto variables = DeckEnvironment(work / "home", cache, Self());
  variables.push_back("ZWIKKO_BENCH_GAME_NOTE=" + note.string());
  const std::string launch = "--peak-of=" + peaks.string();
  DeckPeaks result;
  for (int round = 0; round < 3; ++round) {
    fs::remove_all(work / "home");
    if (Run({Self(), launch, DeckProgram, library.string()}, variables, log) != 0)
      throw std::runtime_error("set-up failed, see " + log.string());
    result.SetUp = std::max(result.SetUp, Numbers(peaks).at(0) / 1024.0);
    fs::remove_all(cache);
    fs::remove(note);
    if (Run({Self(), launch, DeckProgram, "--play", "Bibliothek"}, variables, log) != 0)
      throw std::runtime_error("the start failed, see " + log.string());
    const std::vector<long> game = Numbers(note), left = Numbers(peaks);
    if (game.size() != 2 || left.size() != 2)
      throw std::runtime_error("the start did not reach the game, see " + log.string());
    result.Own = std::max(result.Own, game[0] / 1024.0);
    result.Worker = std::max(result.Worker, game[1] / 1024.0);
    result.Walk = std::max(result.Walk, left[1] / 1024.0);
  }
  fs::remove_all(library);
  return result;
}

// The peak memory of a start and of a set-up, the larger of 2,000 and 100,000
// files (both noted), against 300 MiB.
void PeakRows(const fs::path& work, const std::vector<std::string>& photos,
              std::vector<BenchRow>& rows) {
  const DeckPeaks small = PeaksAt(work, 2000, photos), large = PeaksAt(work, 100000, photos);
  char note[200];
  std::snprintf(note, sizeof note,
                "2,000 / 100,000 files: %.0f / %.0f MiB; its own %.0f / %.0f, largest worker "
                "%.0f / %.0f, index walk after it %.0f / %.0f",
                small.Start(), large.Start(), small.Own, large.Own, small.Worker, large.Worker,
                small.Walk, large.Walk);
  rows.push_back(BenchRow{"deck: peak memory of a start", std::max(small.Start(), large.Start()),
                          300, "MiB", 1, note});
  std::snprintf(note, sizeof note, "2,000 / 100,000 files: %.0f / %.0f MiB", small.SetUp,
                large.SetUp);
  rows.push_back(BenchRow{"deck: peak memory of a set-up", std::max(small.SetUp, large.SetUp), 300,
                          "MiB", 1, note});
}

// As the game a start execs (--fit -- FOLDER): notes this process's peak
// resident size, which holds the start's before its exec, and its children's
// (the start's workers), in KiB, into $ZWIKKO_BENCH_GAME_NOTE.
int NoteStartPeaks() {
  rusage own{}, children{};
  getrusage(RUSAGE_SELF, &own);
  getrusage(RUSAGE_CHILDREN, &children);
  const char* note = std::getenv("ZWIKKO_BENCH_GAME_NOTE");
  if (!note)
    return 1;
  std::ofstream(note) << own.ru_maxrss << ' ' << children.ru_maxrss << '\n';
  return 0;
}

// --peak-of=FILE PROGRAM ARGS...: runs the program in a child forked from this
// small fresh process (a child of the bench would count the bench's pages
// until its exec), waits for it and for every process it leaves behind, and
// notes their peak resident sizes in KiB into FILE; its exit code is the
// program's.
int NotePeakOf(const char* file, char** argv) {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  pid_t child = fork();
  if (child == 0) {
    execv(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child)
    return 1;
  const long left = ReapLeftBehind();
  std::ofstream(file) << usage.ru_maxrss << ' ' << left << '\n';
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--fit") == 0)
    return NoteStartPeaks();
  if (argc >= 3 && std::strncmp(argv[1], "--peak-of=", 10) == 0)
    return NotePeakOf(argv[1] + 10, argv + 2);
  if (argc == 2 && std::strncmp(argv[1], "--index=", 8) == 0) {
    bool found = !IndexFolder(argv[1] + 8, false, nullptr).Index.Photos.empty();
    std::printf("%.0f\n", PeakKiB());
    return found ? 0 : 1;
  }
  std::string rows_file, driver;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rows=", 7) == 0)
      rows_file = argv[i] + 7;
    else if (std::strncmp(argv[i], "--driver=", 9) == 0)
      driver = argv[i] + 9;
  }
  if (rows_file.empty() || driver.empty()) {
    std::fputs("usage: zwikko_bench_deck --rows=FILE --driver=PATH\n", stderr);
    return 2;
  }
  // The copies made here are made by the built worker program.
  setenv("ZWIKKO_DECK_WORKER", ZWIKKO_BENCH_DECK_WORKER, 0);
  StartImageLibrary(argv[0]);
  std::vector<BenchRow> rows;
  try {
    fs::path work = fs::temp_directory_path() / ("zwikko-bench-deck-" + std::to_string(getpid()));
    fs::create_directories(work);
    std::vector<std::string> originals, small, copies;
    for (int k = 0; k < Pictures; ++k) {
      originals.push_back(PhotoFile(PhotoCacheFolder(), DeckPhoto(k)));
      small.push_back(PhotoFile(PhotoCacheFolder(), PhotoRecipe{1024, 768, false, 300 + k}));
      copies.push_back(CopyOf(originals.back(), work / "copies", k));
    }

    const double deck = MedianPeak(RunGames(GameFolder(work / "deck", driver, copies), "faces", 3));
    const double floor =
        MedianPeak(RunGames(GameFolder(work / "small", driver, small), "faces", 3));
    const double full =
        MedianPeak(RunGames(GameFolder(work / "originals", driver, originals), "faces", 1));
    char note[96];
    std::snprintf(note, sizeof note, "1/%.1f of the game on the originals (%.0f MiB)", full / deck,
                  full);
    rows.push_back(BenchRow{"deck: game memory, 18 x 12 MP photos, all faces drawn", deck, floor,
                            "MiB", 1.10, note});

    std::string big = PhotoFile(PhotoCacheFolder(), PhotoRecipe{8000, 6000, false, 400});
    rows.push_back(
        FirstFlipRow(GameFolder(work / "big", driver, {CopyOf(big, work / "big-copy", 0)}),
                     GameFolder(work / "big-original", driver, {big}),
                     (fs::path(driver).parent_path() / "zwikko_bench_fresh_decode").string()));

    std::vector<std::string> tiny;
    for (int k = 0; k < Pictures; ++k)
      tiny.push_back(PhotoFile(PhotoCacheFolder(), PhotoRecipe{64, 64, false, 200 + k}));
    rows.push_back(
        RateRow("deck: copies made per second, 12 MP JPEG", originals, tiny, work / "jpeg"));
    std::vector<std::string> heic, tinyHeic;
    for (int k = 0; k < 6; ++k) {
      heic.push_back(HeicOf(originals[k]));
      tinyHeic.push_back(HeicOf(tiny[k]));
    }
    rows.push_back(RateRow("deck: copies made per second, HEIC", heic, tinyHeic, work / "heic"));
    // The starts' walks left behind come to this process, to be waited for.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    rows.push_back(
        StartRow("deck: start to window, 18 x 12 MP JPEG", originals, work / "start-jpeg"));
    for (std::size_t k = heic.size(); k < originals.size(); ++k)
      heic.push_back(HeicOf(originals[k]));
    rows.push_back(StartRow("deck: start to window, 18 HEIC", heic, work / "start-heic"));
    IndexRows(work, small[0], rows);
    PeakRows(work / "peaks", originals, rows);
    fs::remove_all(work);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zwikko_bench_deck: %s\n", e.what());
    return 1;
  }
  return WriteRows(rows_file, rows) ? 0 : 1;
}
