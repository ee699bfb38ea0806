// Sorting the shell's SortedListModel (QML) of 100, 1,000 and 5,000 rows with
// distinct and with equal keys, beside two peers on the same keys: the script
// engine's Array sort (keys only, no model) and the recursive quicksort that
// the model used before.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QUrl>
#include <QVariant>

namespace {

// Created on first use, so after main has made the application object, and never deleted, so its
// teardown cannot run after that object is gone.
QQmlEngine* engine()
{
    static QQmlEngine* instance = new QQmlEngine;
    return instance;
}

QObject* model()
{
    static QObject* instance = [] {
        QQmlComponent component(engine(), QUrl::fromLocalFile(QStringLiteral(TALLYFORM_SORT_BENCH_QML)));
        QObject* object = component.create();
        if (!object)
            qFatal("%s", qPrintable(component.errorString()));
        return object;
    }();
    return instance;
}

// An invalid a selects the call without arguments, and b is then ignored. Arguments and result
// travel as QVariant, the type under which QML functions are exposed to invokeMethod.
QVariant call(const char* method, const QVariant& a = QVariant(), const QVariant& b = QVariant())
{
    QVariant result;
    if (!a.isValid())
        QMetaObject::invokeMethod(model(), method, Q_RETURN_ARG(QVariant, result));
    else
        QMetaObject::invokeMethod(
            model(), method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a), Q_ARG(QVariant, b));
    return result;
}

// Refills with the clock stopped; without it, iterations after the first would sort rows already
// in order.
void fill(benchmark::State& state)
{
    state.PauseTiming();
    call("fill", static_cast<int>(state.range(0)), state.range(1) != 0);
    state.ResumeTiming();
}

void sortedListModel(benchmark::State& state)
{
    for (auto _ : state) {
        fill(state);
        // A default QJSValue is undefined in script, but wrapped in a QVariant it is valid, so
        // call passes two undefined arguments instead of none.
        call("sort", QVariant::fromValue(QJSValue()), QVariant::fromValue(QJSValue()));
    }
    state.SetLabel(state.range(1) ? "distinct keys" : "equal keys");
}

// Has no paused fill: the size and the key choice go in with the call, so all that the script
// function does is timed.
void arraySort(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(call("arraySort", static_cast<int>(state.range(0)), state.range(1) != 0));
    state.SetLabel(state.range(1) ? "distinct keys" : "equal keys");
}

void previousQuicksort(benchmark::State& state)
{
    for (auto _ : state) {
        fill(state);
        const QString error = call("referenceSort").toString();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            // SkipWithError does not leave a range-for loop by itself.
            break;
        }
    }
    state.SetLabel(state.range(1) ? "distinct keys" : "equal keys");
}

// Gives six runs, with the row count in range(0) and 1 for distinct or 0 for equal keys in
// range(1); the first is 100 rows with distinct keys.
void rows(benchmark::internal::Benchmark* benchmark)
{
    for (int distinct : { 1, 0 })
        for (int n : { 100, 1000, 5000 })
            benchmark->Args({ n, distinct });
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(sortedListModel)->Apply(rows);
BENCHMARK(arraySort)->Apply(rows);
BENCHMARK(previousQuicksort)->Apply(rows);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
