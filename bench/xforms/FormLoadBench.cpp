// Time to open a generated survey of thousands of questions in the form view,
// from reading the form file to the ready state, beside the framework's
// conversion of the same text to the Form JSON, the load's first step.
//
// The view runs over the staged program QML, with the stand-ins of the
// question controls that are not built yet: the figures measure the view's
// own work (reading, conversion, the control tree, schema, record and
// calculations), not the controls' drawing. The view's console lines are
// discarded, as a release build's logging would.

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

struct Harness
{
    QQmlEngine engine;
    std::unique_ptr<QObject> root;

    Harness()
    {
        engine.addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(TALLYFORM_FORM_LOAD_QML)));
        root.reset(component.create());
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
    }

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

Harness& harness()
{
    static Harness* shared = new Harness;
    return *shared;
}

void loadForm(benchmark::State& state)
{
    Harness& h = harness();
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
    Harness& h = harness();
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
