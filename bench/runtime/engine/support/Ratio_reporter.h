#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Prints, after the usual table, each peer's time over the engine's time for
// the pairs given (above 1: the engine is faster).
class Ratio_reporter : public benchmark::ConsoleReporter
{
public:
    explicit Ratio_reporter(std::vector<std::pair<std::string, std::string>> engine_and_peer)
        : pairs_(std::move(engine_and_peer))
    { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\npeer time / engine time (above 1: the engine is faster)\n");
        for (const auto& [engine, peer] : pairs_) {
            const auto ours = times_.find(engine);
            const auto theirs = times_.find(peer);
            if (ours != times_.end() && theirs != times_.end())
                std::printf("  %-28s vs %-28s %6.2f\n", engine.c_str(), peer.c_str(), theirs->second / ours->second);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> times_;
};
