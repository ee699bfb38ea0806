// Choice lists and look-up lists of a survey, at sizes that surveys reach:
// a 10,000-item choice list filtered again on each keystroke of the answer
// its filter reads, and 1,000 pulldata look-ups in a 100,000-row list. Each
// is measured beside a peer doing the same work the plain way: the filter run
// by the script engine and by a hand-written predicate; look-ups by a scan of
// the rows; the list's text (with a quoted value on every line, and without
// quotes) split at line ends and commas.

#include "QmlBenchHarness.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

QmlBenchHarness& harness()
{
    static QmlBenchHarness* shared = [] {
        auto* made = new QmlBenchHarness(TALLYFORM_BENCH_QML);
        made->call("buildChoices");
        if (made->call("buildLookups").toInt() == 0)
            qFatal("The look-up list was not read");
        return made;
    }();
    return *shared;
}

void filterOnKeystroke(benchmark::State& state, const char* method)
{
    QmlBenchHarness& h = harness();
    qint64 choices = 0;
    for (auto _ : state)
        choices += h.call(method).toInt();
    state.counters["items"] = h.root->property("choiceCount").toInt();
    state.counters["choices_per_keystroke"] = double(choices) / double(state.iterations());
}
BENCHMARK_CAPTURE(filterOnKeystroke, itemset, "keystroke")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filterOnKeystroke, script_engine, "keystrokeByScript")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filterOnKeystroke, hand_written, "keystrokeByHand")->Unit(benchmark::kMillisecond);

void pulldataLookups(benchmark::State& state, const char* method)
{
    QmlBenchHarness& h = harness();
    qint64 found = 0;
    for (auto _ : state)
        found += h.call(method).toInt();
    const int perRound = h.root->property("lookupsPerRound").toInt();
    state.counters["rows"] = h.root->property("lookupRows").toInt();
    state.counters["found_ratio"] = double(found) / double(state.iterations() * perRound);
    state.counters["time_per_lookup"] = benchmark::Counter(
        double(state.iterations()) * perRound, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(pulldataLookups, indexed, "lookups")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pulldataLookups, row_scan, "lookupsByScan")->Unit(benchmark::kMillisecond);

void readLookupList(benchmark::State& state, const char* method, bool quoted)
{
    QmlBenchHarness& h = harness();
    for (auto _ : state)
        benchmark::DoNotOptimize(h.call(method, quoted).toInt());
    state.counters["rows"] = h.root->property("lookupRows").toInt();
}
BENCHMARK_CAPTURE(readLookupList, rfc4180_quoted, "parseList", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readLookupList, split_quoted, "parseListBySplit", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readLookupList, rfc4180_plain, "parseList", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readLookupList, split_plain, "parseListBySplit", false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropTraceLines);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
