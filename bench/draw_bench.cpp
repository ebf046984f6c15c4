// zwikko_bench_draw [--rows=FILE] [benchmark flags]: card faces and full repaints
// against the physical work they stand for, in one process. Writes the table
// rows to FILE when given.

#include "bench/bare_decode.h"
#include "bench/photos.h"
#include "bench/rows.h"
#include "bench/scenes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A window 1920 pixels wide: CellSize 191.
constexpr std::int32_t FaceWindowWidth = 1920;
constexpr std::int32_t FaceWindowHeight = 1080;

const PhotoRecipe Photo12 = {4000, 3000, false, 1};
const PhotoRecipe Photo12Progressive = {4000, 3000, true, 2};
const PhotoRecipe Photo48 = {8000, 6000, false, 3};
const PhotoRecipe PhotoVga = {640, 480, false, 4};

std::string PhotoName(const PhotoRecipe& recipe) {
  return std::to_string(recipe.Width) + "x" + std::to_string(recipe.Height) +
         (recipe.Progressive ? "_progressive" : "_baseline");
}

// DrawCardFace of a picture loaded but not yet decoded: decode, fit and stretch.
void FirstFace(benchmark::State& state, PhotoRecipe recipe) {
  const std::string path = PhotoFile(PhotoCacheFolder(), recipe);
  BenchBoard board(FaceWindowWidth, FaceWindowHeight);
  const TBoardView view = board.View();
  for (auto _ : state) {
    state.PauseTiming();
    board.LoadPicture(0, path);
    state.ResumeTiming();
    DrawCardFace(view, board.Layout.CardX(0), board.Layout.CardY(0), 0);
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

// DrawCardFace of a picture decoded before: fit and stretch only.
void LaterFace(benchmark::State& state, PhotoRecipe recipe) {
  BenchBoard board(FaceWindowWidth, FaceWindowHeight);
  board.LoadPicture(0, PhotoFile(PhotoCacheFolder(), recipe));
  board.DecodePicture(0);
  const TBoardView view = board.View();
  for (auto _ : state) {
    DrawCardFace(view, board.Layout.CardX(0), board.Layout.CardY(0), 0);
  }
}

// The pictures of every slot, decoded once and kept for the whole run.
const BenchBoard& DecodedDeck(bool photos) {
  static BenchBoard* decks[2] = {};
  BenchBoard*& deck = decks[photos ? 1 : 0];
  if (deck == nullptr) {
    deck = new BenchBoard(FaceWindowWidth, FaceWindowHeight);
    for (std::int32_t slot = 0; slot < PairCount; ++slot) {
      const PhotoRecipe small = {640, 480, false, 300 + slot};
      deck->LoadPicture(slot, PhotoFile(PhotoCacheFolder(), photos ? DeckPhoto(slot) : small));
      deck->DecodePicture(slot);
    }
  }
  return *deck;
}

// PaintBoard of the mid-game on a surface of width x height. Pictures of 0.3 MP
// in place of the photos show what sampling the big images costs.
void Repaint(benchmark::State& state, std::int32_t width, std::int32_t height, bool photos) {
  const BenchBoard& deck = DecodedDeck(photos);
  BenchBoard board(width, height);
  board.Game = MidGame();
  std::copy(std::begin(deck.Slots.Pictures), std::end(deck.Slots.Pictures), board.Slots.Pictures);
  const TBoardView view = board.View();
  for (auto _ : state) {
    PaintBoard(view, width);
  }
  // The deck's pictures stay with the deck.
  std::fill(std::begin(board.Slots.Pictures), std::end(board.Slots.Pictures), nullptr);
}

// One FillRect of the whole surface, as the platform erases it before a paint.
void Fill(benchmark::State& state, std::int32_t width, std::int32_t height) {
  BenchBoard board(width, height);
  TCanvas& canvas = board.Surface.Canvas();
  canvas.Brush.Color = clTeal;
  canvas.Brush.Style = bsSolid;
  for (auto _ : state) {
    canvas.FillRect(Rect(0, 0, width, height));
  }
}

double Least(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

struct RowPlan {
  std::string Label;
  std::string Measured; // benchmark names
  std::string Against;
  double Target;
};

std::vector<RowPlan> RegisterAll() {
  std::vector<RowPlan> plans;
  auto pair = [&](const std::string& label, const std::string& measured, const std::string& against,
                  double target, auto measure, auto compare) {
    benchmark::RegisterBenchmark(measured.c_str(), measure)->ComputeStatistics("min", Least);
    benchmark::RegisterBenchmark(against.c_str(), compare)->ComputeStatistics("min", Least);
    plans.push_back({label, measured, against, target});
  };
  const std::pair<const char*, PhotoRecipe> firstFaces[] = {
      {"first face, 12 MP", Photo12},
      {"first face, 12 MP progressive", Photo12Progressive},
      {"first face, 48 MP", Photo48},
  };
  for (const auto& [label, recipe] : firstFaces) {
    pair(
        label, "FirstFace/" + PhotoName(recipe), "BareJpegDecode/" + PhotoName(recipe), 1.10,
        [recipe](benchmark::State& s) { FirstFace(s, recipe); },
        [recipe](benchmark::State& s) { BareJpegDecode(s, recipe); });
  }
  pair(
      "later faces, 48 MP vs 0.3 MP", "LaterFace/" + PhotoName(Photo48),
      "LaterFace/" + PhotoName(PhotoVga), 1.5, [](benchmark::State& s) { LaterFace(s, Photo48); },
      [](benchmark::State& s) { LaterFace(s, PhotoVga); });
  const std::pair<const char*, std::pair<int, int>> repaints[] = {
      {"full repaint, 4K", {3840, 2160}},
      {"full repaint, small", {1032, 768}},
  };
  for (const auto& [label, size] : repaints) {
    const auto [w, h] = size;
    const std::string suffix = std::to_string(w) + "x" + std::to_string(h);
    pair(
        label, "Repaint/" + suffix, "Fill/" + suffix, 3.0,
        [w, h](benchmark::State& s) { Repaint(s, w, h, true); },
        [w, h](benchmark::State& s) { Fill(s, w, h); });
    benchmark::RegisterBenchmark(("RepaintSmallPictures/" + suffix).c_str(),
                                 [w, h](benchmark::State& s) { Repaint(s, w, h, false); })
        ->ComputeStatistics("min", Least);
  }
  return plans;
}

// Keeps, per benchmark, the least CPU time per iteration over its repetitions:
// from the single runs, or from the "min" statistic when only aggregates are reported.
class BestTimes : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration;
      const bool least = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      if (!(single || least) || run.error_occurred || run.iterations == 0) {
        continue;
      }
      const double ms =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
      auto [it, fresh] = best_.try_emplace(run.run_name.str(), ms);
      if (!fresh) {
        it->second = std::min(it->second, ms);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Best(const std::string& name) const {
    auto it = best_.find(name);
    return it == best_.end() ? 0 : it->second;
  }

private:
  std::map<std::string, double> best_;
};

// What a mid-game repaint is made of, from the parts measured in this run:
// card backs, faces and captions, each drawn whole as the repaint draws them.
void PrintRepaintParts(const BestTimes& times) {
  for (const auto& [label, width, height] :
       {std::tuple{"small", 1032, 768}, std::tuple{"4K", 3840, 2160}}) {
    const std::string card = "card_" + std::to_string(width);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const double backs = 18 * times.Best("CardBack/" + card);
    const double faces = 20 * times.Best("CardFace/vga_" + card);
    const double stretches = 20 * times.Best("Stretch/vga_" + card);
    const double captions = 2 * times.Best("Caption");
    const double fill = times.Best("Fill/" + size);
    if (backs == 0 || faces == 0 || fill == 0) {
      continue; // filtered out
    }
    std::printf("repaint, %s: 18 card backs %.3f ms, 20 faces %.3f ms (of which Qt's stretch of a "
                "0.3 MP picture %.3f ms), 2 captions %.3f ms; %.3f ms in all with 0.3 MP pictures "
                "(%.3f ms measured), %.3f ms with the photos; the target allows %.3f ms\n",
                label, backs, faces, stretches, captions, backs + faces + captions,
                times.Best("RepaintSmallPictures/" + size), times.Best("Repaint/" + size),
                3 * fill);
  }
}

// Our defaults come first, so that flags given on the command line win.
std::vector<char*> WithDefaults(int argc, char** argv, std::string& rowsPath) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char repetitions[] = "--benchmark_repetitions=7";
  static char minTime[] = "--benchmark_min_time=0.2";
  static char brief[] = "--benchmark_display_aggregates_only=true";
  std::vector<char*> args = {argv[0], interleave, repetitions, minTime, brief};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rows=", 0) == 0) {
      rowsPath = arg.substr(7);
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
  std::vector<char*> args = WithDefaults(argc, argv, rowsPath);
  int count = static_cast<int>(args.size()) - 1;
  const std::vector<RowPlan> plans = RegisterAll();
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
    return 1;
  }
  BestTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRepaintParts(reporter);
  std::vector<BenchRow> rows;
  for (const RowPlan& plan : plans) {
    rows.push_back(
        {plan.Label, reporter.Best(plan.Measured), reporter.Best(plan.Against), "ms", plan.Target});
  }
  if (!rowsPath.empty()) {
    return WriteRows(rowsPath, rows) ? 0 : 1;
  }
  std::fputs(FormatTable(rows).c_str(), stdout);
  return 0;
}
