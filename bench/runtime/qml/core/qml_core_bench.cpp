// QmlUtility::createObject of an Item with six properties beside
// Qt.createQmlObject of the same document (both compile per call; aim: peer
// time / ours >= 1); QmlObject::propertiesToMap of a 40-property object
// beside reading the same properties through QQmlProperty (reported); and
// image requests from four threads against the provider, beside calling the
// source directly, with and without a thread that registers and unregisters
// sources meanwhile (the cost of the provider's lock, reported).

#include "core/QmlImageProvider.h"
#include "core/QmlImageSource.h"
#include "core/QmlObject.h"
#include "core/QmlUtility.h"

#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Times object creation, property reading and image requests, each against a plainer way to the
// same result. The benchmarks take no fixtures: main fills the file-level pointers and the request
// string first, then runs the registered functions, which only read them. Those pointers refer to
// objects that live as long as main's run, so nothing here may be called before or after it. The
// image benchmarks share one source and one provider across four threads, while a fifth thread may
// change the registrations.
class QmlBenchObject : public QmlObject
{
    Q_OBJECT

public:
    explicit QmlBenchObject(QObject* parent = nullptr)
        : QmlObject(parent)
    { }
};

class FixedSource : public QObject, public QmlImageSource
{
public:
    FixedSource()
        : QmlImageSource(this)
        , m_image(16, 16, QImage::Format_ARGB32)
    {
        m_image.fill(Qt::green);
    }
    // Runs before m_image and the base classes are destroyed, so the source is unregistered while
    // it can still answer a request.
    ~FixedSource() override { unregisterImageSource(); }
    QImage requestImage(const QString&, QSize* size, const QSize&) override
    {
        if (size)
            *size = m_image.size();
        // QImage is implicitly shared: the return bumps a reference count instead of copying 16 *
        // 16 * 4 = 1024 bytes, which keeps the image's own cost small beside the provider's.
        return m_image;
    }

private:
    QImage m_image;
};

QQmlEngine* engine = nullptr;

const QVariantMap kSixProperties { { "x", 1.5 }, { "y", 2 }, { "width", 100 }, { "height", 50 }, { "opacity", 0.5 },
    { "visible", true } };

void createObject(benchmark::State& state)
{
    const QStringList imports { QStringLiteral("QtQuick 2.2") };
    for (auto _ : state) {
        // The pointer dies at the end of each pass, so deletion is timed too, as it is in
        // createQmlObject.
        std::unique_ptr<QObject> object(
            QmlUtility::createObject(engine, imports, QStringLiteral("Item"), kSixProperties, nullptr));
        benchmark::DoNotOptimize(object.get());
    }
}

void createQmlObject(benchmark::State& state)
{
    QQmlComponent component(engine);
    component.setData(
        "import QtQuick 2.2\nItem { id: root; function make(text) { return Qt.createQmlObject(text, root) } }", QUrl());
    std::unique_ptr<QObject> root(component.create());
    // Built once outside the loop, so the timed part starts from finished text.
    const QString text
        = QmlUtility::document({ QStringLiteral("QtQuick 2.2") }, QStringLiteral("Item"), kSixProperties);
    for (auto _ : state) {
        QVariant made;
        // An untyped QML function takes and returns QVariant, and invokeMethod matches by type, so
        // the text must go in as a QVariant rather than a QString.
        QMetaObject::invokeMethod(root.get(), "make", Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, text));
        std::unique_ptr<QObject> object(made.value<QObject*>());
        benchmark::DoNotOptimize(object.get());
    }
}

std::unique_ptr<QObject> fortyProperties()
{
    // For i = 7 the loop adds "property real p7: 7.5". The Bench import resolves only after main
    // has registered the type.
    QByteArray source = "import Bench 1.0\nBenchObject {\n";
    for (int i = 0; i < 40; ++i)
        source += "  property real p" + QByteArray::number(i) + ": " + QByteArray::number(i) + ".5\n";
    source += "}\n";
    QQmlComponent component(engine);
    component.setData(source, QUrl());
    return std::unique_ptr<QObject>(component.create());
}

void propertiesToMap(benchmark::State& state)
{
    const std::unique_ptr<QObject> object = fortyProperties();
    // The cast is unchecked; it holds because the document's root is a BenchObject, which derives
    // from QmlObject.
    auto* base = static_cast<QmlObject*>(object.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(base->propertiesToMap());
}

void qqmlPropertyReads(benchmark::State& state)
{
    const std::unique_ptr<QObject> object = fortyProperties();
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("p%1").arg(i);
    for (auto _ : state) {
        QVariantMap map;
        // A new QQmlProperty per name means that each read includes the lookup of the property.
        for (const QString& name : names)
            map.insert(name, QQmlProperty(object.get(), name).read());
        benchmark::DoNotOptimize(map);
    }
}

QmlImageProvider* provider = nullptr;
FixedSource* source = nullptr;
QString request;
std::atomic<bool> churning { false };
std::thread churn;

void startChurn()
{
    // Set before the thread starts; otherwise its loop could see false and end at once.
    churning = true;
    churn = std::thread([] {
        FixedSource other;
        while (churning) {
            // Uses a source of its own, so the id in the measured request stays registered
            // throughout.
            const QUuid id = provider->registerSource(&other);
            provider->unregisterSource(id);
        }
    });
}

void stopChurn()
{
    // Cleared before the join, which would otherwise wait forever.
    churning = false;
    churn.join();
}

void requestDirect(benchmark::State& state)
{
    // Local to each of the four threads, since every request writes to it.
    QSize size;
    for (auto _ : state)
        benchmark::DoNotOptimize(source->requestImage(QStringLiteral("image"), &size, QSize()));
}

void requestThroughProvider(benchmark::State& state)
{
    QSize size;
    for (auto _ : state)
        benchmark::DoNotOptimize(provider->requestImage(request, &size, QSize()));
}

void requestWhileSourcesChange(benchmark::State& state)
{
    // One thread starts and stops the churn. The library holds all threads at a barrier on
    // entering and leaving the timed loop, so the churn spans every thread's timing.
    if (state.thread_index() == 0)
        startChurn();
    QSize size;
    for (auto _ : state)
        benchmark::DoNotOptimize(provider->requestImage(request, &size, QSize()));
    if (state.thread_index() == 0)
        stopChurn();
}

} // namespace

BENCHMARK(createObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(createQmlObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(propertiesToMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(qqmlPropertyReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(requestDirect)->Threads(4)->UseRealTime();
BENCHMARK(requestThroughProvider)->Threads(4)->UseRealTime();
// UseRealTime and Threads(4) add "/real_time/threads:4" to the name, which the pairs given to the
// reporter must repeat exactly.
BENCHMARK(requestWhileSourcesChange)->Threads(4)->UseRealTime();

int main(int argc, char** argv)
{
    // The platform plugin is chosen in the application's constructor, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("Terrix.Runtime*=false\n*.debug=false"));
    QQmlEngine qmlEngine;
    engine = &qmlEngine;
    qmlRegisterType<QmlBenchObject>("Bench", 1, 0, "BenchObject");

    provider = new QmlImageProvider;
    // The engine takes ownership of the provider, hence no delete here.
    qmlEngine.addImageProvider(QmlImageProvider::providerId(), provider);
    // Declared after the engine, so it is destroyed first and unregisters while the provider still
    // exists.
    FixedSource fixed;
    source = &fixed;
    request = provider->registerSource(&fixed).toString(QUuid::WithoutBraces) + QStringLiteral("/image");

    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "createObject", "createQmlObject" }, { "propertiesToMap", "qqmlPropertyReads" },
        { "requestThroughProvider/real_time/threads:4", "requestDirect/real_time/threads:4" },
        { "requestWhileSourcesChange/real_time/threads:4", "requestThroughProvider/real_time/threads:4" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}

#include "qml_core_bench.moc"
