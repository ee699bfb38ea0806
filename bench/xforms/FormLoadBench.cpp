// Time to open a generated survey of thousands of questions in the form view,
// from reading the form file to the ready state, beside the framework's
// conversion of the same text to the Form JSON, the load's first step.
//
// The view runs over the staged program QML, with the stand-ins of the
// question controls that are not built yet: the figures measure the view's
// own work (reading, conversion, the control tree, schema, record and
// calculations), not the controls' drawing. The view's console lines are
// discarded, as a release build's logging would.

#include "QmlBenchHarness.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

namespace {

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) { }

QmlBenchHarness& harness()
{
    static QmlBenchHarness* shared = new QmlBenchHarness(TALLYFORM_FORM_LOAD_QML);
    return *shared;
}

void loadForm(benchmark::State& state)
{
    QmlBenchHarness& h = harness();
    const int textLength = h.call("prepare", int(state.range(0))).toInt();
    int questions = 0;
    for (auto _ : state) {
        questions = h.call("load").toInt();
        if (questions < 0) {
            state.SkipWithError("the form did not load");
            break;
        }
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["questions"] = questions;
    state.counters["form_kB"] = textLength / 1024.0;
}
BENCHMARK(loadForm)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);

void convertFormText(benchmark::State& state)
{
    QmlBenchHarness& h = harness();
    h.call("prepare", int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(h.call("convert").toInt());
}
BENCHMARK(convertFormText)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(discardMessages);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
