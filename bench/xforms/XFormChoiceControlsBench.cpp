// The choice controls at survey sizes: a select-one panel's filter change
// (its itemset filters and its radio items are made anew) beside the bare
// itemset's filter, and a keystroke of an autocomplete question over the
// whole list, at 1,000 and 10,000 external choices. A keystroke should take
// no more than 50 ms at 10,000 choices and no more than twice the filter.

#include "QmlBenchHarness.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

QmlBenchHarness& harness()
{
    static QmlBenchHarness* shared = new QmlBenchHarness(TALLYFORM_CHOICE_CONTROLS_QML);
    return *shared;
}

void choiceChange(benchmark::State& state, const char* method)
{
    QmlBenchHarness& h = harness();
    const int count = int(state.range(0));
    h.call("setUp", count);
    qint64 shown = 0;
    for (auto _ : state)
        shown += h.call(method, count).toInt();
    state.counters["choices_shown"] = double(shown) / double(state.iterations());
}
BENCHMARK_CAPTURE(choiceChange, panel_filter, "panelFilterChange")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(choiceChange, bare_itemset_filter, "bareFilterChange")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(choiceChange, autocomplete_keystroke, "autocompleteKeystroke")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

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
