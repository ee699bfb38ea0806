// Time per stored value of a generated form: 1,000 hidden calculations in
// 50 chains of 20, each stored value re-evaluating what depends on it through
// the expression list. Beside it, the evaluator of the translated expressions
// against the script engine evaluating the same texts.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

namespace {

// The engine is declared before the root object, so the root is destroyed first, while the engine
// it was created in still exists.
struct Harness
{
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    int expressions = 0;

    Harness()
    {
        engine.addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(TALLYFORM_BENCH_QML)));
        root.reset(component.create());
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
    }

    // An invalid QVariant, the default, stands for "no argument". The two cases need separate
    // calls because invokeMethod finds a method by its name and its argument list; QML functions
    // take and return QVariant.
    QVariant call(const char* method, const QVariant& argument = QVariant())
    {
        QVariant result;
        if (argument.isValid())
            QMetaObject::invokeMethod(root.get(), method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(root.get(), method, Q_RETURN_ARG(QVariant, result));
        return result;
    }
};

// The form is built once, on first use, and both kinds of benchmark share it, so values stored by
// one run are still there for the next.
Harness& harness()
{
    static Harness* shared = [] {
        auto* made = new Harness;
        made->expressions = made->call("build").toInt();
        return made;
    }();
    return *shared;
}

void storedValuesOfChains(benchmark::State& state)
{
    Harness& h = harness();
    qint64 stored = 0;
    for (auto _ : state)
        stored += h.call("storeNext").toInt();
    state.counters["expressions"] = h.expressions;
    state.counters["stores_per_input"] = double(stored) / double(state.iterations());
    // An inverted rate is time divided by count: 2,000 stored values in 10 ms are shown as 5
    // microseconds each, however many values one input sets off.
    state.counters["time_per_stored_value"]
        = benchmark::Counter(double(stored), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(storedValuesOfChains)->Unit(benchmark::kMicrosecond);

void evaluateTranslatedTexts(benchmark::State& state, bool byScriptEngine)
{
    Harness& h = harness();
    // newQObject would otherwise give the parentless root to the script engine, whose garbage
    // collector could delete it while the unique_ptr still owns it. The ownership must therefore
    // be set before the object is wrapped.
    QQmlEngine::setObjectOwnership(h.root.get(), QQmlEngine::CppOwnership);
    QJSValue bench = h.engine.newQObject(h.root.get());
    QJSValue texts = bench.property("translatedTexts").callWithInstance(bench);
    QJSValue scope = bench.property("formData").property("expressionsList").property("expressions").property(0);
    QJSValue evaluate;
    QJSValue subject = texts;
    if (byScriptEngine) {
        // The texts are turned into functions here, outside the timed loop, so the loop times only
        // the evaluateAllByScript calls. Both variants get the same scope, the first entry of the
        // expression list.
        subject = bench.property("scriptFunctions").callWithInstance(bench, { texts });
        evaluate = bench.property("evaluateAllByScript");
    } else {
        evaluate = bench.property("evaluateAll");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluate.callWithInstance(bench, { subject, scope }).toNumber());
    // One iteration goes through the whole list, so the count is iterations times texts: 10
    // iterations over 1,000 texts count as 10,000 evaluations.
    state.counters["time_per_evaluation"]
        = benchmark::Counter(double(state.iterations()) * texts.property("length").toInt(),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(evaluateTranslatedTexts, evaluator, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(evaluateTranslatedTexts, script_engine, true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object, which picks its platform plugin as it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
