// The sketch canvas at 1k, 5k and 20k vertices: the time of adding one
// vertex and painting the frame that shows it, drawn incrementally (only the
// new segment) beside the full repaint of every vertex on every frame.
// Windows render with Qt Quick's software back end, offscreen.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <memory>

namespace {

QQuickView& view()
{
    static QQuickView* shared = [] {
        auto* made = new QQuickView;
        made->engine()->addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
        made->setSource(QUrl::fromLocalFile(QStringLiteral(TALLYFORM_BENCH_QML)));
        if (made->status() != QQuickView::Ready)
            qFatal("The canvas harness did not load");
        made->show();
        return made;
    }();
    return *shared;
}

QVariant call(const char* method, const QVariant& argument)
{
    QVariant result;
    QMetaObject::invokeMethod(view().rootObject(), method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    return result;
}

// Runs the event loop until the canvas has painted the frame asked for.
void frame()
{
    QObject* root = view().rootObject();
    const int paints = root->property("paints").toInt();
    QElapsedTimer timer;
    timer.start();
    while (root->property("paints").toInt() == paints) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (timer.elapsed() > 5000)
            qFatal("The canvas painted no frame");
    }
}

void addVertexAndFrame(benchmark::State& state, bool full)
{
    const int count = int(state.range(0));
    call("fill", count);
    frame();
    for (auto _ : state) {
        call("addOne", full);
        frame();
    }
    state.counters["vertices"] = count;
}

void BM_Incremental(benchmark::State& state)
{
    addVertexAndFrame(state, false);
}

void BM_FullRepaint(benchmark::State& state)
{
    addVertexAndFrame(state, true);
}

BENCHMARK(BM_Incremental)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaint)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
