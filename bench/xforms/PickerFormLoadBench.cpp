// Time to open a form of 30 date, 10 date-and-time and 10 time questions in
// the form view, beside the same form with 50 text questions. Each date
// question brings its calendar and each time question its time picker; their
// month and year pickers are made only when first used. The aim is at most
// 1.5 times the text form's time, printed after the table.

#include "QmlBenchHarness.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <cstdio>
#include <map>

namespace {

const char* const kKinds[] = { "text", "pickers" };

QmlBenchHarness& harness()
{
    static QmlBenchHarness* shared = [] {
        auto* h = new QmlBenchHarness(TALLYFORM_PICKER_FORM_QML);
        h->call("prepare");
        return h;
    }();
    return *shared;
}

void openForm(benchmark::State& state)
{
    QmlBenchHarness& h = harness();
    const QString kind = QString::fromLatin1(kKinds[state.range(0)]);
    int questions = 0;
    for (auto _ : state) {
        questions = h.call("load", kind).toInt();
        if (questions < 0) {
            state.SkipWithError("the form did not load");
            break;
        }
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel(kKinds[state.range(0)]);
    state.counters["questions"] = questions;
}
BENCHMARK(openForm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the picker form's time over the text form's after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.report_label] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_times.count("text") && m_times.count("pickers") && m_times["text"] > 0)
            std::printf("\nPicker form / text form: %.2f (aim: at most 1.50)\n", m_times["pickers"] / m_times["text"]);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(dropTraceLines);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
