// Loading price files against two floors on the same bytes in the same run: counting the line
// ends with memchr, and a minimal comma splitter. Prints each one's throughput, the loader's
// ratio to both floors, and each benchmark's peak resident memory, per file size.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench/baseline_readers.h"
#include "bench/peak_memory.h"
#include "bench/price_file_generator.h"
#include "core/data_file.h"
#include "core/price_loader.h"

namespace tollory::bench {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
// These names are both the first part of a benchmark's name and the keys under which RatioReporter
// files its figures, so they must contain no slash.
const char* const kLoader = "loader";
const char* const kLineScan = "memchr_line_scan";
const char* const kSplitter = "minimal_splitter";

// One folder per size, holding Adultprices.txt, so that the real entry point opens it.
struct PriceFolder {
  std::uint64_t megabytes;
  std::filesystem::path folder;
  // The size on disk, measured after writing; throughput is worked out from this and not from the
  // megabytes asked for.
  std::uint64_t bytes;
};

template <typename Work>
void Measure(benchmark::State& state, const PriceFolder& prices, Work work) {
  // Reset before the loop and read after it, so that the peak belongs to this benchmark and not to
  // a hungrier one that ran earlier.
  ResetPeakResident();
  for (auto _ : state) work();
  // Bytes over all iterations: 10 rounds over a file of 1048576 bytes make 10485760. The library
  // divides this by the elapsed time to get the bytes_per_second that the reporter looks up.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * prices.bytes));
  state.counters["peak_rss_KiB"] = static_cast<double>(PeakResidentKiB());
}

void RegisterFor(const PriceFolder& prices) {
  const std::string size = std::to_string(prices.megabytes) + "MB";
  const auto file = prices.folder / kAdultPricesFileName;
  // The outer lambda copies what it needs because it runs long after this function has returned.
  // The inner one may refer to those copies, since it is used up within the call.
  benchmark::RegisterBenchmark((std::string(kLoader) + "/" + size).c_str(),
                               [prices](benchmark::State& state) {
                                 Measure(state, prices, [&] {
                                   // A new catalogue for each iteration, so the loader starts from
                                   // an empty one; building and destroying it is part of the
                                   // measured time.
                                   PriceCatalogue catalogue;
                                   LoadPricesAdult(catalogue, prices.folder);
                                   benchmark::DoNotOptimize(catalogue);
                                 });
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark((std::string(kLineScan) + "/" + size).c_str(),
                               [prices, file](benchmark::State& state) {
                                 Measure(state, prices,
                                         [&] { benchmark::DoNotOptimize(CountLineEnds(file)); });
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark((std::string(kSplitter) + "/" + size).c_str(),
                               [prices, file](benchmark::State& state) {
                                 Measure(state, prices,
                                         [&] { benchmark::DoNotOptimize(SplitFields(file)); });
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// Shows the usual table, then one line per size with the ratios worked out.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Failed runs and aggregates such as a mean are left out. When a benchmark is repeated, each
      // repetition overwrites the one before, so the last one stands in the table.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      // "loader/10MB/real_time": the kind, then the size.
      const std::string name = run.benchmark_name();
      const auto slash = name.find('/');
      if (slash == std::string::npos) continue;
      const auto sizeEnd = name.find('/', slash + 1);
      // In "loader/10MB/real_time" the slashes are at 6 and 11, so 4 characters from 7 on give
      // "10MB". Without a second slash the length is huge and substr() stops at the end of the
      // name.
      Figures& figures = sizes_[name.substr(slash + 1, sizeEnd - slash - 1)];
      const std::string kind = name.substr(0, slash);
      const auto rate = run.counters.find("bytes_per_second");
      const auto rss = run.counters.find("peak_rss_KiB");
      if (rate == run.counters.end() || rss == run.counters.end()) continue;
      figures.rate[kind] = rate->second.value / kMiB;
      figures.rss[kind] = rss->second.value;
      figures.ms[kind] = run.GetAdjustedRealTime();  // the benchmarks report milliseconds
    }
  }

  // The library calls this after the last ReportRuns, when the figures of all three kinds are in.
  // A ratio is the loader's rate over the floor's: 300 MiB/s against a scan of 1200 prints 0.250x,
  // so higher is better for the loader.
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-7s %12s %12s %12s %10s %10s %12s\n", "size", "loader MiB/s", "scan MiB/s",
                "split MiB/s", "vs scan", "vs split", "loader RSS");
    for (const auto& [size, figures] : Ordered()) {
      const double loader = Get(figures->rate, kLoader);
      const double scan = Get(figures->rate, kLineScan);
      const double split = Get(figures->rate, kSplitter);
      std::printf("%-7s %12.1f %12.1f %12.1f %9.3fx %9.3fx %8.0f KiB\n", size.c_str(), loader, scan,
                  split, scan > 0 ? loader / scan : 0.0, split > 0 ? loader / split : 0.0,
                  Get(figures->rss, kLoader));
      // One line per size that scripts can read.
      std::printf(
          "RESULT size=%s loader_mbs=%.1f scan_mbs=%.1f split_mbs=%.1f loader_rss_kib=%.0f "
          "split_rss_kib=%.0f loader_ms=%.1f\n",
          size.c_str(), loader, scan, split, Get(figures->rss, kLoader),
          Get(figures->rss, kSplitter), Get(figures->ms, kLoader));
    }
    std::fflush(stdout);
  }

 private:
  struct Figures {
    std::map<std::string, double> rate;  // MiB/s
    std::map<std::string, double> rss;   // KiB
    std::map<std::string, double> ms;    // one whole file
  };
  // A kind that did not run, for example because a filter left it out, counts as 0; the table then
  // prints 0 for its ratio instead of dividing by it.
  static double Get(const std::map<std::string, double>& values, const char* kind) {
    const auto found = values.find(kind);
    return found == values.end() ? 0.0 : found->second;
  }
  // Smallest size first ("1MB" before "10MB").
  std::vector<std::pair<std::string, const Figures*>> Ordered() const {
    // The pointers lead into sizes_, which must not lose entries while the list is in use.
    std::vector<std::pair<std::string, const Figures*>> ordered;
    for (const auto& [size, figures] : sizes_) ordered.emplace_back(size, &figures);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
      // stoull stops at the "M", so the sizes compare as numbers; as text, "100MB" would come
      // before "10MB".
      return std::stoull(a.first) < std::stoull(b.first);
    });
    return ordered;
  }
  std::map<std::string, Figures> sizes_;
};

}  // namespace
}  // namespace tollory::bench

int main(int argc, char** argv) {
  using namespace tollory::bench;
  // --sizes_mb=1,10 picks the file sizes (a short run, or one under a profiler).
  std::vector<std::uint64_t> sizes = {1, 10, 50, 100};
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with("--sizes_mb=")) continue;
    sizes.clear();
    // 11 is the length of "--sizes_mb=". Each item of the list must begin with a number, or stoull
    // throws.
    std::istringstream list(std::string(argument.substr(11)));
    for (std::string size; std::getline(list, size, ',');) sizes.push_back(std::stoull(size));
    // Closes the gap, closing null included, because the benchmark library would report this
    // option as unrecognized. With argc 3 and the option at 1, argv[2] and the null move down one
    // place and argc becomes 2.
    std::copy(argv + i + 1, argv + argc + 1, argv + i);  // argv[argc] is null
    --argc;
    break;
  }
  benchmark::Initialize(&argc, argv);
  // Checked before any price file is written, so a mistyped option ends the run without leaving a
  // folder behind.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // The process id keeps runs at the same time out of each other's folders.
  const auto root =
      std::filesystem::temp_directory_path() / ("tollory-load-bench-" + std::to_string(::getpid()));
  std::vector<PriceFolder> folders;
  for (std::uint64_t megabytes : sizes) {
    const auto folder = root / (std::to_string(megabytes) + "MB");
    std::filesystem::create_directories(folder);
    // All files are written before the first benchmark runs, so generating them is not timed.
    WritePriceFile(folder / tollory::kAdultPricesFileName, megabytes * kMiB);
    folders.push_back(
        {megabytes, folder, std::filesystem::file_size(folder / tollory::kAdultPricesFileName)});
  }
  for (const PriceFolder& prices : folders) RegisterFor(prices);

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ignored;
  // The error code overload keeps a failed clean-up from throwing once the results are printed.
  std::filesystem::remove_all(root, ignored);
  return 0;
}
