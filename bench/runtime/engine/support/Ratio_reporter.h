#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Prints, after the usual table, each peer's time over the engine's time for
// the pairs given (above 1: the engine is faster). With repetitions the
// medians are compared, which a loaded machine disturbs least.
class Ratio_reporter : public benchmark::ConsoleReporter
{
public:
    // Single-threaded comparisons may compare CPU times, which other work on
    // a shared machine disturbs less than real times.
    enum class Clock { real, cpu };

    explicit Ratio_reporter(std::vector<std::pair<std::string, std::string>> engine_and_peer, Clock clock = Clock::real)
        : pairs_(std::move(engine_and_peer))
        , clock_(clock)
    { }
    // For a braced list of pairs: GCC finds ({ { "a", "b" } }) ambiguous
    // with the vector alone (one pair, or a vector of the range "a".."b").
    Ratio_reporter(std::initializer_list<std::pair<std::string, std::string>> engine_and_peer, Clock clock = Clock::real)
        : Ratio_reporter(std::vector<std::pair<std::string, std::string>>(engine_and_peer), clock)
    { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration && medians_.count(run.run_name.str()) == 0)
                times_[run.run_name.str()] = time_of(run);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_.insert(run.run_name.str());
                times_[run.run_name.str()] = time_of(run);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\npeer %s time / engine %s time (above 1: the engine is faster)\n", clock_name(), clock_name());
        for (const auto& [engine, peer] : pairs_) {
            const auto ours = times_.find(engine);
            const auto theirs = times_.find(peer);
            if (ours != times_.end() && theirs != times_.end())
                std::printf("  %-28s vs %-28s %6.2f\n", engine.c_str(), peer.c_str(), theirs->second / ours->second);
        }
    }

private:
    const char* clock_name() const { return clock_ == Clock::cpu ? "CPU" : "real"; }
    double time_of(const Run& run) const
    {
        return clock_ == Clock::cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
    }

    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
    Clock clock_;
};
