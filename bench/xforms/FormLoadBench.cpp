// Same form text for every step: the load's steps timed beside its conversion step and across sizes.
// Time to open a generated survey of thousands of questions in the form view,
// from reading the form file to the ready state, beside the framework's
// conversion of the same text to the Form JSON, the load's first step.
//
// The view runs over the staged program QML, with the stand-ins of the
// question controls that are not built yet: the figures measure the view's
// own work (reading, conversion, the control tree, schema, record and
// calculations), not the controls' drawing. The view's console lines are
// discarded, as a release build's logging would.
//
// Counters: the mean milliseconds of each load step (convert, controls,
// schema, record, visible: the controls of the first screen), the peak
// resident memory of the process, and after the table the growth exponent of
// the load time between the sizes.

#include "QmlBenchHarness.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariant>

#include <QFile>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace {

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) { }

QmlBenchHarness& harness()
{
    static QmlBenchHarness* shared = new QmlBenchHarness(TALLYFORM_FORM_LOAD_QML);
    return *shared;
}

// The peak resident memory of the process so far, in MB.
double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).simplified().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Loads the prepared survey once per iteration and reports its counters.
void measureLoads(benchmark::State& state, int textLength)
{
    QmlBenchHarness& h = harness();
    int questions = 0;
    std::map<QString, double> phases;
    for (auto _ : state) {
        questions = h.call("load").toInt();
        if (questions < 0) {
            state.SkipWithError("the form did not load");
            break;
        }
        state.PauseTiming();
        const QVariantMap times = h.call("phases").toMap();
        for (auto it = times.cbegin(); it != times.cend(); ++it)
            phases[it.key()] += it.value().toDouble();
        // The peak memory is then one form's, not that of a form and the one
        // before it with the garbage of every load so far.
        h.call("release");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        h.call("collect");
        state.ResumeTiming();
    }
    state.counters["questions"] = questions;
    state.counters["form_kB"] = textLength / 1024.0;
    for (const auto& [name, total] : phases)
        state.counters[(name + QStringLiteral("_ms")).toStdString()] = total / double(state.iterations());
    state.counters["peak_MB"] = peakResidentMegabytes();
}

// A survey of the size of the largest public test form: 485 questions in
// about 1.5 MB, most of it long texts.
void loadSizedForm(benchmark::State& state)
{
    const QVariantMap size { { QStringLiteral("questions"), int(state.range(0)) },
        { QStringLiteral("kilobytes"), int(state.range(1)) } };
    measureLoads(state, harness().call("prepareSized", size).toInt());
}
BENCHMARK(loadSizedForm)->Args({ 485, 1536 })->Unit(benchmark::kMillisecond)->Iterations(3);

void loadForm(benchmark::State& state)
{
    measureLoads(state, harness().call("prepare", int(state.range(0))).toInt());
}
// 10,000 last: the peak memory counter is the process's.
BENCHMARK(loadForm)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Jumps through a loaded survey to places not seen before, each time making
// the controls that come into view: what a scroll through a long form costs
// once it is open.
void scrollForm(benchmark::State& state)
{
    QmlBenchHarness& h = harness();
    h.call("prepare", int(state.range(0)));
    h.call("load");
    const int jumps = 40;
    int jump = 0;
    double made = 0;
    for (auto _ : state) {
        made += h.call("scrollTo", double(++jump % jumps) / jumps).toInt();
    }
    state.counters["controls_per_jump"] = made / double(state.iterations());
    h.call("release");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    h.call("collect");
}
BENCHMARK(scrollForm)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(39);

// One calculation in ten: the calculations phase (bindCalculates) alone is
// in its counter, and its growth over the sizes is printed after the table.
void loadFormWithCalculations(benchmark::State& state)
{
    const QVariantMap form { { QStringLiteral("questions"), int(state.range(0)) },
        { QStringLiteral("calculations"), int(state.range(0) / 10) } };
    measureLoads(state, harness().call("prepareWithCalculations", form).toInt());
    state.counters["calculations"] = double(state.range(0) / 10);
}
BENCHMARK(loadFormWithCalculations)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void convertFormText(benchmark::State& state)
{
    QmlBenchHarness& h = harness();
    h.call("prepare", int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(h.call("convert").toInt());
}
BENCHMARK(convertFormText)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// Prints, after the table, how load time grows with the question count:
// the exponent k of time ~ questions^k between each pair of sizes.
class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred
                && run.benchmark_name().rfind("loadForm/", 0) == 0)
                m_times.emplace_back(run.counters.at("questions").value, run.GetAdjustedRealTime());
            if (run.run_type == Run::RT_Iteration && !run.error_occurred
                && run.benchmark_name().rfind("loadFormWithCalculations/", 0) == 0)
                m_calculations.emplace_back(
                    run.counters.at("calculations").value, run.counters.at("calculations_ms").value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nForm load growth exponent (1 is linear)\n");
        for (size_t i = 1; i < m_times.size(); ++i) {
            const auto& [n0, t0] = m_times[i - 1];
            const auto& [n1, t1] = m_times[i];
            std::printf("  %6.0f -> %6.0f questions: %4.2f\n", n0, n1, std::log(t1 / t0) / std::log(n1 / n0));
        }
        std::printf("\nbindCalculates: ms per calculation, and growth exponent (1 is linear)\n");
        for (size_t i = 0; i < m_calculations.size(); ++i) {
            const auto& [n1, t1] = m_calculations[i];
            std::printf("  %6.0f calculations: %6.3f ms each", n1, t1 / n1);
            if (i > 0) {
                const auto& [n0, t0] = m_calculations[i - 1];
                std::printf(", exponent from %.0f: %4.2f", n0, std::log(t1 / t0) / std::log(n1 / n0));
            }
            std::printf("\n");
        }
    }

private:
    std::vector<std::pair<double, double>> m_times; // (questions, time)
    std::vector<std::pair<double, double>> m_calculations; // (calculations, bindCalculates time)
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(discardMessages);
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
