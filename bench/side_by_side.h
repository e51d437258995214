#pragma once

// Runs the registered benchmarks and then prints ratios between their CPU
// times, each against its goal, so that one run shows how far the store is
// from its reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace bench {

// CPU seconds per iteration of each run, by its full name ("Foo/1000"): the
// median of its iterations where the run reports one, else their mean.
using Timings = std::map<std::string, double>;

// The name of the counter in which a run reports the median CPU seconds of
// its iterations.
inline constexpr const char* kMedianCounter = "median_s";

// The CPU time of each iteration on this thread, for runs whose goal is their
// median: one iteration slowed by the machine moves a mean, not a median.
class IterationTimes {
 public:
  void start() { startedAt_ = threadCpuSeconds(); }
  void stop() { seconds_.push_back(threadCpuSeconds() - startedAt_); }

  void report(benchmark::State& state) {
    if (seconds_.empty())
      return;
    std::sort(seconds_.begin(), seconds_.end());
    const size_t middle = seconds_.size() / 2;
    state.counters[kMedianCounter] =
        seconds_.size() % 2 == 1 ? seconds_[middle] : (seconds_[middle - 1] + seconds_[middle]) / 2;
  }

 private:
  static double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }

  double startedAt_ = 0;
  std::vector<double> seconds_;
};

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred)
        continue;
      const auto median = run.counters.find(kMedianCounter);
      timings_[plainName(run.benchmark_name())] =
          median != run.counters.end()
              ? median->second.value
              : run.cpu_accumulated_time / static_cast<double>(run.iterations);
    }
  }
  const Timings& timings() const { return timings_; }

 private:
  // The name without the run's settings ("/min_time:2.000").
  static std::string plainName(std::string name) {
    if (const size_t at = name.find("/min_time:"); at != std::string::npos)
      name.erase(at);
    return name;
  }

  Timings timings_;
};

// measured / reference; the goal holds when the ratio is at most maxRatio
// (0: no goal, shown for information).
struct Ratio {
  std::string label;
  std::string measured;
  std::string reference;
  double maxRatio;
};

inline void printRatios(const Timings& timings, const std::vector<Ratio>& ratios) {
  std::printf("\n%-58s %10s %8s  %s\n", "ratio (CPU time, measured / reference)", "ratio", "goal",
              "");
  for (const Ratio& ratio : ratios) {
    auto measured = timings.find(ratio.measured);
    auto reference = timings.find(ratio.reference);
    if (measured == timings.end() || reference == timings.end() || reference->second <= 0) {
      std::printf("%-58s %10s\n", ratio.label.c_str(), "not run");
      continue;
    }
    const double value = measured->second / reference->second;
    if (ratio.maxRatio <= 0) {
      std::printf("%-58s %9.2fx %8s\n", ratio.label.c_str(), value, "-");
      continue;
    }
    std::printf("%-58s %9.2fx %7.2fx  %s\n", ratio.label.c_str(), value, ratio.maxRatio,
                value <= ratio.maxRatio ? "met" : "MISSED");
  }
}

// Initializes Google Benchmark, runs what the command line selects and
// gives the timings.
inline Timings runBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.timings();
}

}  // namespace bench
