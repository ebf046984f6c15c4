// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zwikko_bench_draw [--rows=FILE] [--high-density] [benchmark flags]: card faces
// and full repaints against the least work they stand for, in one process.
// With --high-density only the repaint of a 1920-pixel window, at the device
// pixel ratio of the screen (run it with QT_SCALE_FACTOR=2). Writes the table
// rows to FILE when given.

#include "bench/bare_decode.h"
#include "bench/canvas_parts_bench.h"
#include "bench/photos.h"
#include "bench/program_pages.h"
#include "bench/qt_repaint.h"
#include "bench/rows.h"
#include "bench/sampling.h"
#include "bench/scenes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A window 1920 pixels wide: CellSize 191.
constexpr std::int32_t FaceWindowWidth = 1920;
constexpr std::int32_t FaceWindowHeight = 1080;

const PhotoRecipe Photo12 = {4000, 3000, false, 1};
const PhotoRecipe Photo12Progressive = {4000, 3000, true, 2};
const PhotoRecipe Photo48 = {8000, 6000, false, 3};
const PhotoRecipe PhotoVga = {640, 480, false, 4};
const PhotoRecipe PortraitByExif = {4000, 3000, false, 5, PhotoForm::ExifOrientation6};
const PhotoRecipe PortraitUpright = {4000, 3000, false, 5, PhotoForm::TurnedUpright};
const PhotoRecipe ManyEmptyScans = {4000, 3000, true, 6, PhotoForm::EmptyScans, 10000};

std::string PhotoName(const PhotoRecipe& recipe) {
  const bool turned = recipe.Form == PhotoForm::TurnedUpright;
  std::string name = std::to_string(turned ? recipe.Height : recipe.Width) + "x" +
                     std::to_string(turned ? recipe.Width : recipe.Height) +
                     (recipe.Progressive ? "_progressive" : "_baseline");
  switch (recipe.Form) {
  case PhotoForm::Plain:
    break;
  case PhotoForm::ExifOrientation6:
    name += "_exif6";
    break;
  case PhotoForm::TurnedUpright:
    name += "_upright";
    break;
  case PhotoForm::EmptyScans:
    name += '_';
    name += std::to_string(recipe.ExtraScans);
    name += "_empty_scans";
    break;
  }
  return name;
}

// DrawCardFace of a picture loaded but not yet decoded: decode, fit and
// stretch, or as far as it gets before the picture gives up with an error.
void FirstFace(benchmark::State& state, PhotoRecipe recipe) {
  const std::string path = PhotoFile(PhotoCacheFolder(), recipe);
  BenchBoard board(FaceWindowWidth, FaceWindowHeight);
  const TBoardView view = board.View();
  for (auto _ : state) {
    state.PauseTiming();
    board.LoadPicture(0, path);
    state.ResumeTiming();
    try {
      DrawCardFace(view, board.Layout.CardX(0), board.Layout.CardY(0), 0);
    } catch (const Exception&) {
    }
    state.PauseTiming();
    board.ReleasePicture(0);
    state.ResumeTiming();
  }
}

// The same file decoded by libjpeg alone into one fresh buffer.
void BareJpegDecode(benchmark::State& state, PhotoRecipe recipe) {
  const std::vector<std::uint8_t> data = ReadWholeFile(PhotoFile(PhotoCacheFolder(), recipe));
  for (auto _ : state) {
    BareImage image = BareDecode(data);
    benchmark::DoNotOptimize(image.Pixels.get());
    state.PauseTiming();
    image = BareImage();
    state.ResumeTiming();
  }
}

// DrawCardFace of a picture decoded before: frame, fit and stretch.
void LaterFace(benchmark::State& state, PhotoRecipe recipe) {
  BenchBoard board(FaceWindowWidth, FaceWindowHeight);
  board.LoadPicture(0, PhotoFile(PhotoCacheFolder(), recipe));
  board.DecodePicture(0);
  const TBoardView view = board.View();
  for (auto _ : state) {
    DrawCardFace(view, board.Layout.CardX(0), board.Layout.CardY(0), 0);
  }
}

// The source pixels that face's stretch reads, read in the same order and
// copied to the same places of a surface of the same size; the picture decoded
// by libjpeg into the pages the program decodes its pictures into.
void SampleLoop(benchmark::State& state, PhotoRecipe recipe) {
  const BareImage image =
      BareDecodeInProgramPages(ReadWholeFile(PhotoFile(PhotoCacheFolder(), recipe)));
  std::vector<std::uint32_t> surface(std::size_t{FaceWindowWidth} * FaceWindowHeight, ~0u);
  const TBoardLayout layout = ComputeLayout(FaceWindowWidth);
  const PixelRect fitted = FittedRect(layout.CellSize, layout.CardX(0) + 4, layout.CardY(0) + 4,
                                      image.Width, image.Height);
  const auto* source = reinterpret_cast<const std::uint32_t*>(image.Pixels.get());
  for (auto _ : state) {
    SampleOnto(source, image.Width, image.Height, image.Width, surface.data(), FaceWindowWidth,
               fitted);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
}

std::vector<std::string> DeckFiles(bool photos) {
  std::vector<std::string> files;
  for (std::int32_t slot = 0; slot < PairCount; ++slot) {
    const PhotoRecipe small = {640, 480, false, 300 + slot};
    files.push_back(PhotoFile(PhotoCacheFolder(), photos ? DeckPhoto(slot) : small));
  }
  return files;
}

// The pictures of every slot, decoded once by the program and kept for the
// whole run. Like the windows below, never destroyed: Qt objects must not go
// among the static destructors.
const TPictureSlots& DecodedDeck(bool photos) {
  static BenchBoard* decks[2] = {};
  BenchBoard*& deck = decks[photos ? 1 : 0];
  if (deck == nullptr) {
    deck = new BenchBoard(8, 8);
    const std::vector<std::string> files = DeckFiles(photos);
    for (std::int32_t slot = 0; slot < PairCount; ++slot) {
      deck->LoadPicture(slot, files[slot]);
      deck->DecodePicture(slot);
    }
  }
  return deck->Slots;
}

// The same pictures decoded by libjpeg alone, for the reference repaint.
const ReferenceDeck& DecodedReferenceDeck() {
  static const ReferenceDeck* deck = new ReferenceDeck(DeckFiles(true));
  return *deck;
}

// One shown window per size for the whole run.
BenchWindow& Window(std::int32_t width, std::int32_t height) {
  static auto* windows = new std::map<std::pair<std::int32_t, std::int32_t>, BenchWindow*>();
  BenchWindow*& window = (*windows)[{width, height}];
  if (window == nullptr) {
    window = new BenchWindow(width, height);
  }
  return *window;
}

// PaintBoard of the mid-game on the window of width x height. Pictures of 0.3 MP
// in place of the photos show what sampling the big images costs.
void Repaint(benchmark::State& state, std::int32_t width, std::int32_t height, bool photos) {
  TCanvas& canvas = Window(width, height).Canvas();
  const TBoardLayout layout = ComputeLayout(width);
  const GameState game = MidGame();
  TPictureSlots slots{};
  std::copy(std::begin(DecodedDeck(photos).Pictures), std::end(DecodedDeck(photos).Pictures),
            slots.Pictures);
  const TBoardView view{canvas, layout, game, slots};
  for (auto _ : state) {
    PaintBoard(view);
  }
}

// The same repaint made of Qt calls alone, on an image of the window surface's
// size and device pixel ratio.
void ReferenceRepaint(benchmark::State& state, std::int32_t width, std::int32_t height,
                      QtCalls calls) {
  const SurfaceShape shape = ShapeOf(Window(width, height).Canvas());
  QtRepaint repaint(MidGame(), width, DecodedReferenceDeck(), shape, clTeal, calls);
  for (auto _ : state) {
    repaint.Paint();
  }
}

// One FillRect of the whole window, as the platform erases it before a paint.
void Fill(benchmark::State& state, std::int32_t width, std::int32_t height) {
  TCanvas& canvas = Window(width, height).Canvas();
  canvas.Brush.Color = clTeal;
  canvas.Brush.Style = bsSolid;
  for (auto _ : state) {
    canvas.FillRect(Rect(0, 0, width, height));
  }
}

double Least(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

using Measure = std::function<void(benchmark::State&)>;

struct RowPlan {
  RowPlan(std::string label, std::string measured, std::string against, double target,
          std::string alsoWords = "", std::string alsoAgainst = "", std::string note = "")
      : Label(std::move(label)), Measured(std::move(measured)), Against(std::move(against)),
        Target(target), AlsoWords(std::move(alsoWords)), AlsoAgainst(std::move(alsoAgainst)),
        Note(std::move(note)) {}

  std::string Label;
  std::string Measured; // benchmark names
  std::string Against;
  double Target;
  // A ratio printed beside the row for comparison: its words and the benchmark
  // measured against; empty for none.
  std::string AlsoWords;
  std::string AlsoAgainst;
  std::string Note; // printed after that
};

class Plans {
public:
  // Registers the benchmark unless a row has registered it already.
  void Benchmark(const std::string& name, Measure measure) {
    if (registered_.insert(name).second) {
      benchmark::RegisterBenchmark(name.c_str(), measure)->ComputeStatistics("min", Least);
    }
  }
  void Row(RowPlan plan, Measure measure, Measure against) {
    Benchmark(plan.Measured, std::move(measure));
    Benchmark(plan.Against, std::move(against));
    rows_.push_back(std::move(plan));
  }
  const std::vector<RowPlan>& Rows() const { return rows_; }

private:
  std::set<std::string> registered_;
  std::vector<RowPlan> rows_;
};

void PlanFaceRows(Plans& plans) {
  const std::pair<const char*, PhotoRecipe> firstFaces[] = {
      {"first face, 12 MP", Photo12},
      {"first face, 12 MP progressive", Photo12Progressive},
      {"first face, 48 MP", Photo48},
  };
  for (const auto& face : firstFaces) {
    const PhotoRecipe recipe = face.second;
    plans.Row(
        {face.first, "FirstFace/" + PhotoName(recipe), "BareJpegDecode/" + PhotoName(recipe), 1.10},
        [recipe](benchmark::State& s) { FirstFace(s, recipe); },
        [recipe](benchmark::State& s) { BareJpegDecode(s, recipe); });
  }
  plans.Row(
      {"first face, 12 MP portrait (orientation 6)", "FirstFace/" + PhotoName(PortraitByExif),
       "FirstFace/" + PhotoName(PortraitUpright), 1.15},
      [](benchmark::State& s) { FirstFace(s, PortraitByExif); },
      [](benchmark::State& s) { FirstFace(s, PortraitUpright); });
  plans.Row(
      {"first face, 10,000 empty scans", "FirstFace/" + PhotoName(ManyEmptyScans),
       "BareJpegDecode/" + PhotoName(Photo12), 2.0},
      [](benchmark::State& s) { FirstFace(s, ManyEmptyScans); },
      [](benchmark::State& s) { BareJpegDecode(s, Photo12); });
  plans.Benchmark("LaterFace/" + PhotoName(PhotoVga),
                  [](benchmark::State& s) { LaterFace(s, PhotoVga); });
  plans.Row(
      {"later faces, 48 MP", "LaterFace/" + PhotoName(Photo48), "SampleLoop/" + PhotoName(Photo48),
       1.25, "vs 0.3 MP", "LaterFace/" + PhotoName(PhotoVga)},
      [](benchmark::State& s) { LaterFace(s, Photo48); },
      [](benchmark::State& s) { SampleLoop(s, Photo48); });
}

std::string SizeName(std::int32_t width, std::int32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

void PlanRepaintRow(Plans& plans, const std::string& label, std::int32_t width, std::int32_t height,
                    const std::string& note) {
  const std::string size = SizeName(width, height);
  plans.Benchmark("Fill/" + size, [width, height](benchmark::State& s) { Fill(s, width, height); });
  plans.Benchmark("RepaintSmallPictures/" + size,
                  [width, height](benchmark::State& s) { Repaint(s, width, height, false); });
  plans.Benchmark("QtPlainRepaint/" + size, [width, height](benchmark::State& s) {
    ReferenceRepaint(s, width, height, QtCalls::Plain);
  });
  plans.Row(
      {label, "Repaint/" + size, "QtRepaint/" + size, 1.25, "vs one fill", "Fill/" + size, note},
      [width, height](benchmark::State& s) { Repaint(s, width, height, true); },
      [width, height](benchmark::State& s) {
        ReferenceRepaint(s, width, height, QtCalls::Cheapest);
      });
}

std::string RatioText(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", ratio);
  return text;
}

// The 1920-pixel window on this screen. The row is named for the screen's
// ratio; a surface that does not have it yet is noted.
void PlanHighDensityRow(Plans& plans) {
  const double screen = ScreenRatio();
  const SurfaceShape shape = ShapeOf(Window(1920, 1080).Canvas());
  const std::string note =
      shape.Ratio == screen ? std::string() : "surface at ratio " + RatioText(shape.Ratio);
  std::printf("repaint, 1920 at ratio %s: the window surface is %d x %d device pixels at ratio "
              "%s; the reference draws on an image of that size and ratio\n",
              RatioText(screen).c_str(), shape.Width, shape.Height, RatioText(shape.Ratio).c_str());
  PlanRepaintRow(plans, "full repaint, 1920 at ratio " + RatioText(screen), 1920, 1080, note);
}

// Keeps, per benchmark, the least CPU time of the main thread per iteration
// over its repetitions, and the least wall time: from the single runs, or from
// the "min" statistic when only aggregates are reported.
class BestTimes : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration;
      const bool least = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      if (!(single || least) || run.error_occurred || run.iterations == 0) {
        continue;
      }
      const double scale = 1000.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      Keep(cpu_, run.run_name.str(), run.GetAdjustedCPUTime() * scale);
      Keep(wall_, run.run_name.str(), run.GetAdjustedRealTime() * scale);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // In milliseconds; 0 for a benchmark that did not run.
  double Best(const std::string& name) const { return Find(cpu_, name); }
  double BestWall(const std::string& name) const { return Find(wall_, name); }

private:
  using Times = std::map<std::string, double>;
  static void Keep(Times& times, const std::string& name, double ms) {
    auto [it, fresh] = times.try_emplace(name, ms);
    if (!fresh) {
      it->second = std::min(it->second, ms);
    }
  }
  static double Find(const Times& times, const std::string& name) {
    auto it = times.find(name);
    return it == times.end() ? 0 : it->second;
  }
  Times cpu_;
  Times wall_;
};

// What each repaint measured is made of, from the parts measured in this run:
// its card backs, faces and captions, each drawn whole as the repaint draws
// them, when the parts ran; and the same repaint in Qt calls alone, the
// cheapest and the plain ones (which Qt partly spreads over worker threads).
void PrintRepaintParts(const BestTimes& times) {
  for (const auto& [label, width, height] :
       {std::tuple{"small", 1032, 768}, std::tuple{"4K", 3840, 2160},
        std::tuple{"1920", 1920, 1080}}) {
    const std::string size = SizeName(width, height);
    const double reference = times.Best("QtRepaint/" + size);
    if (reference == 0) {
      continue; // not measured in this process
    }
    std::string parts;
    const std::string card = "card_" + std::to_string(width);
    const double backs = 18 * times.Best("CardBack/" + card);
    const double faces = 11 * times.Best("CardFace/vga_" + card);
    const double stretches = 11 * times.Best("Stretch/vga_" + card);
    const double captions = 2 * times.Best("Caption");
    if (backs > 0 && faces > 0) {
      char text[256];
      std::snprintf(text, sizeof text,
                    "18 card backs %.3f ms, 11 faces %.3f ms (of which Qt's stretch of a 0.3 MP "
                    "picture %.3f ms), 2 captions %.3f ms: %.3f ms in all; ",
                    backs, faces, stretches, captions, backs + faces + captions);
      parts = text;
    }
    std::printf("repaint, %s: %s%.3f ms measured with 0.3 MP pictures, %.3f ms with the photos; "
                "the same Qt calls alone %.3f ms, the target allows %.3f ms; with Qt's plain "
                "brushes %.3f ms (%.3f ms of it on the main thread)\n",
                label, parts.c_str(), times.Best("RepaintSmallPictures/" + size),
                times.Best("Repaint/" + size), reference, 1.25 * reference,
                times.BestWall("QtPlainRepaint/" + size), times.Best("QtPlainRepaint/" + size));
  }
}

std::string AlsoNote(const RowPlan& plan, const BestTimes& times) {
  std::string note;
  const double also = times.Best(plan.AlsoAgainst);
  if (!plan.AlsoWords.empty() && also > 0 && times.Best(plan.Measured) > 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f", plan.AlsoWords.c_str(),
                  times.Best(plan.Measured) / also);
    note = text;
  }
  if (!plan.Note.empty()) {
    note += (note.empty() ? "" : ", ") + plan.Note;
  }
  return note;
}

// Our defaults come first, so that flags given on the command line win.
std::vector<char*> WithDefaults(int argc, char** argv, std::string& rowsPath, bool& highDensity) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char repetitions[] = "--benchmark_repetitions=7";
  static char minTime[] = "--benchmark_min_time=0.2";
  static char brief[] = "--benchmark_display_aggregates_only=true";
  std::vector<char*> args = {argv[0], interleave, repetitions, minTime, brief};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rows=", 0) == 0) {
      rowsPath = arg.substr(7);
    } else if (arg == "--high-density") {
      highDensity = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  args.push_back(nullptr);
  return args;
}

} // namespace

int main(int argc, char** argv) {
  std::string rowsPath;
  bool highDensity = false;
  std::vector<char*> args = WithDefaults(argc, argv, rowsPath, highDensity);
  int count = static_cast<int>(args.size()) - 1;
  Plans plans;
  if (highDensity) {
    PlanHighDensityRow(plans);
  } else {
    PlanFaceRows(plans);
    PlanRepaintRow(plans, "full repaint, 4K", 3840, 2160, "");
    PlanRepaintRow(plans, "full repaint, small", 1032, 768, "");
    RegisterCanvasParts();
  }
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
    return 1;
  }
  BestTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRepaintParts(reporter);
  std::vector<BenchRow> rows;
  for (const RowPlan& plan : plans.Rows()) {
    rows.push_back({plan.Label, reporter.Best(plan.Measured), reporter.Best(plan.Against), "ms",
                    plan.Target, AlsoNote(plan, reporter)});
  }
  if (!rowsPath.empty()) {
    return WriteRows(rowsPath, rows) ? 0 : 1;
  }
  std::fputs(FormatTable(rows).c_str(), stdout);
  return 0;
}
