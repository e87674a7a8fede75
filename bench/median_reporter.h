#pragma once
// The usual benchmark table, keeping each benchmark's median real time (in seconds, by name without
// "/repeats:N"), so a program can print figures against each other from one run. A program derives
// from it, prints its comparisons in Finalize, and runs with RunWithReporter.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace zd::bench {

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name == "median") {
                std::string name = r.run_name.str();
                medians_[name.substr(0, name.find("/repeats:"))] =
                    r.GetAdjustedRealTime() * Seconds(r.time_unit);
            }
        ConsoleReporter::ReportRuns(runs);
    }

  protected:
    /// The median of the named benchmark in seconds, or 0 when it did not run.
    double Median(const std::string& name) const {
        auto it = medians_.find(name);
        return it == medians_.end() ? 0 : it->second;
    }

  private:
    static double Seconds(benchmark::TimeUnit u) {
        return u == benchmark::kNanosecond    ? 1e-9
               : u == benchmark::kMicrosecond ? 1e-6
               : u == benchmark::kMillisecond ? 1e-3
                                              : 1;
    }
    std::map<std::string, double> medians_;
};

/// The body of a benchmark program's main with its own reporter.
inline int RunWithReporter(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace zd::bench
