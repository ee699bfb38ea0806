// each() over the features of a query result through QML beside the bare
// public iterator loop and beside SQLite stepping over the same rows, at
// 10,000 and 100,000 rows (the cost per feature must stay linear), with an
// empty callback, and beside the script engine's floor (the same walk and
// callbacks over a bare object per feature that only reads its attribute
// map): the share of each() that is the engine's own per-call and
// per-object cost; a queryIds round trip through the QML table beside the
// bare public table's (aim: overhead <= 10 %); and an attachment model over a feature
// with 1,000 attachments from its query to its last row (reported). And
// queryServiceFeatures of 10,000 features of the feature-service stand-in
// through the QML feature-service table beside the bare public table's call
// (aim: overhead <= 10 %).

#include "features/QmlFeatureResult.h"
#include "features/QmlQuery.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseAttachmentModel.h"
#include "geodatabase/QmlGeodatabaseFeature.h"
#include "geodatabase/QmlGeodatabaseFeatureServiceTable.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"
#include "plugin/QmlUtils.h"

#include "data/AttachmentEditResult.h"
#include "data/FeatureQueryIterator.h"
#include "data/FeatureResult.h"
#include "data/GeodatabaseAttachment.h"
#include "data/GeodatabaseFeatureServiceTable.h"
#include "data/GeodatabaseFeatureTable.h"
#include "features/Feature.h"
#include "features/Query.h"

#include "common/json/JSON_object.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include "support/Ratio_reporter.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Mr = Vexa_runtimecore::Map_renderer;

QTemporaryDir* folder = nullptr;
QQmlEngine* engine = nullptr;
QObject* walker = nullptr;

QString layerJson()
{
    return QStringLiteral(
        "{\"id\":0,\"name\":\"Points\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
        "\"objectIdField\":\"OBJECTID\",\"capabilities\":\"Query,Editing\","
        "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":1000,\"ymax\":1000,\"spatialReference\":{\"wkid\":4326}},"
        "\"fields\":[{\"name\":\"OBJECTID\",\"type\":\"vexaFieldTypeOID\",\"alias\":\"OBJECTID\",\"nullable\":false,"
        "\"editable\":false},{\"name\":\"NAME\",\"type\":\"vexaFieldTypeString\",\"alias\":\"Name\",\"length\":20,"
        "\"nullable\":true,\"editable\":true},{\"name\":\"N\",\"type\":\"vexaFieldTypeInteger\",\"alias\":\"N\","
        "\"nullable\":true,\"editable\":true}]}");
}

// One file per row count, written once.
QString geodatabaseOf(int rows)
{
    static std::map<int, QString> made;
    const auto found = made.find(rows);
    if (found != made.end())
        return found->second;
    const QString path = QDir(folder->path()).filePath(QStringLiteral("points%1.geodatabase").arg(rows));
    {
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        auto source = cache->add_feature_source(
            std::make_shared<Vexa_runtimecore::Common::JSON_object>(layerJson().toStdString()), 0);
        for (int i = 1; i <= rows; ++i)
            source->add_row(
                { { "SHAPE",
                      Gdb::Row_value(
                          std::make_shared<Vexa_runtimecore::Geometry::Point>(double(i % 1000), double(i / 1000))) },
                    { "NAME", Gdb::Row_value("p" + std::to_string(i)) }, { "N", Gdb::Row_value(std::int32_t(i)) } },
                true);
    }
    made[rows] = path;
    return path;
}

// The open geodatabase of a row count and its table's QML wrapper.
struct Open
{
    std::unique_ptr<QmlGeodatabase> geodatabase;
    QmlGeodatabaseFeatureTable* table = nullptr;
};

Open& openOf(int rows)
{
    static std::map<int, Open> open;
    Open& entry = open[rows];
    if (!entry.geodatabase) {
        entry.geodatabase = std::make_unique<QmlGeodatabase>();
        entry.geodatabase->setPath(geodatabaseOf(rows));
        entry.table = entry.geodatabase->geodatabaseFeatureTable(QStringLiteral("Points"));
    }
    return entry;
}

void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

std::unique_ptr<QmlFeatureResult> allFeatures(QmlGeodatabaseFeatureTable* table)
{
    table->queryFeatures(QVariantMap { { "where", "1=1" }, { "outFields", "*" } });
    waitFor([&] { return table->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; });
    // Handed to scripts below: the collector must leave it to its owner here.
    QmlFeatureResult* result = table->queryFeaturesResult();
    QQmlEngine::setObjectOwnership(result, QQmlEngine::CppOwnership);
    return std::unique_ptr<QmlFeatureResult>(result);
}

// A new result of every feature for each timed walk, the last one let go
// of first, both outside the timing: the public iterator keeps every
// feature it hands out until its result goes, so walking one result again
// and again would pile up the features of every walk, and leave each bench
// the heap of the one before to free.
void renew(std::unique_ptr<QmlFeatureResult>& result, QmlGeodatabaseFeatureTable* table)
{
    result.reset();
    result = allFeatures(table);
}

VexaRuntimeQt::FeatureQueryIterator* publicIteratorOf(const QmlFeatureResult& result)
{
    return qobject_cast<VexaRuntimeQt::FeatureQueryIterator*>(result.rtFeatureResult()->iterator());
}

// A walk of the script over what `fresh` makes before each timed walk, with
// the collection and deletion of what the walk leaves.
void runWalk(benchmark::State& state, const char* walk, const std::function<QObject*()>& fresh)
{
    for (auto _ : state) {
        state.PauseTiming();
        QObject* over = fresh();
        state.ResumeTiming();
        QVariant sum;
        QMetaObject::invokeMethod(
            walker, walk, Q_RETURN_ARG(QVariant, sum), Q_ARG(QVariant, QVariant::fromValue(over)));
        benchmark::DoNotOptimize(sum);
        engine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void walkBy(benchmark::State& state, const char* walk)
{
    QmlGeodatabaseFeatureTable* table = openOf(int(state.range(0))).table;
    std::unique_ptr<QmlFeatureResult> result;
    runWalk(state, walk, [&] {
        renew(result, table);
        return result.get();
    });
}

// What a script does with each feature: reads one attribute.
void qmlEach(benchmark::State& state)
{
    walkBy(state, "walk");
}

// The wrappers and calls alone: a function that reads nothing.
void qmlEachEmpty(benchmark::State& state)
{
    walkBy(state, "walkEmpty");
}

// The script engine's own share of each(): the least a walk costs that
// hands a function one new script-owned object per feature. Over the same
// public iterator, each feature gets a bare object that only reads the
// feature's attribute map, made and handed out as each() makes and hands
// out its wrappers, and collected and deleted as they are.
class BareFeature : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap attributes READ attributes CONSTANT)

public:
    explicit BareFeature(VexaRuntimeQt::Feature* feature)
        : m_feature(feature)
    { }

    QVariantMap attributes() const { return m_feature->attributes(); }

private:
    VexaRuntimeQt::Feature* m_feature;
};

class BareWalk : public QObject
{
    Q_OBJECT

public:
    explicit BareWalk(VexaRuntimeQt::FeatureQueryIterator* iterator)
        : m_iterator(iterator)
    { }

    Q_INVOKABLE void each(QJSValue function)
    {
        QJSEngine* engine = qjsEngine(this);
        m_iterator->toFront();
        QJSValueList argument { QJSValue() };
        while (m_iterator->hasNext()) {
            auto* feature = new BareFeature(m_iterator->next());
            QQmlEngine::setObjectOwnership(feature, QQmlEngine::JavaScriptOwnership);
            argument[0] = engine->newQObject(feature);
            function.call(argument);
        }
    }

private:
    VexaRuntimeQt::FeatureQueryIterator* m_iterator;
};

void scriptEngineFloor(benchmark::State& state, const char* walk)
{
    QmlGeodatabaseFeatureTable* table = openOf(int(state.range(0))).table;
    std::unique_ptr<QmlFeatureResult> result;
    std::unique_ptr<BareWalk> bare;
    runWalk(state, walk, [&] {
        bare.reset();
        renew(result, table);
        bare = std::make_unique<BareWalk>(publicIteratorOf(*result));
        QQmlEngine::setObjectOwnership(bare.get(), QQmlEngine::CppOwnership);
        return bare.get();
    });
}

// The walk's callback over bare objects.
void scriptAttributesFloor(benchmark::State& state)
{
    scriptEngineFloor(state, "walkBare");
}

// An empty callback over bare objects.
void scriptCallFloor(benchmark::State& state)
{
    scriptEngineFloor(state, "walkBareEmpty");
}

void publicIterator(benchmark::State& state)
{
    QmlGeodatabaseFeatureTable* table = openOf(int(state.range(0))).table;
    std::unique_ptr<QmlFeatureResult> result;
    for (auto _ : state) {
        state.PauseTiming();
        renew(result, table);
        VexaRuntimeQt::FeatureQueryIterator* iterator = publicIteratorOf(*result);
        state.ResumeTiming();
        qint64 sum = 0;
        iterator->toFront();
        while (iterator->hasNext())
            sum += iterator->next()->attributeValue(QStringLiteral("N")).toLongLong();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sqliteRows(benchmark::State& state)
{
    sqlite3* database = nullptr;
    sqlite3_open_v2(geodatabaseOf(int(state.range(0))).toUtf8().constData(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, "SELECT OBJECTID, NAME, N, SHAPE FROM Points", -1, &statement, nullptr);
    for (auto _ : state) {
        qint64 sum = 0;
        sqlite3_reset(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            sum += sqlite3_column_int64(statement, 2);
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
            benchmark::DoNotOptimize(sqlite3_column_blob(statement, 3));
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

const QVariantMap idQuery { { "where", "N > 50000" } };

void qmlQueryIds(benchmark::State& state)
{
    QmlGeodatabaseFeatureTable* table = openOf(100000).table;
    for (auto _ : state) {
        table->queryIds(idQuery);
        waitFor([&] { return table->queryIdsStatus() != QmlEnums::QueryIdsStatusInProgress; });
        benchmark::DoNotOptimize(table->queryIdsResults());
    }
}

void publicQueryIds(benchmark::State& state)
{
    VexaRuntimeQt::GeodatabaseFeatureTable* table = openOf(100000).table->rtGeodatabaseTable();
    VexaRuntimeQt::Query query;
    query.setWhere(idQuery.value("where").toString());
    bool done = false;
    QList<qint64> ids;
    QObject receiver;
    QObject::connect(
        table, &VexaRuntimeQt::FeatureTable::queryIdsComplete, &receiver, [&](const QList<qint64>& answer) {
            ids = answer;
            done = true;
        });
    for (auto _ : state) {
        done = false;
        table->queryIds(query);
        waitFor([&] { return done; });
        benchmark::DoNotOptimize(ids);
    }
}

// One feature with 1,000 attachments, added once through the public table.
QmlGeodatabaseFeatureTable* attachedTable()
{
    static std::unique_ptr<QmlGeodatabase> geodatabase;
    if (geodatabase)
        return geodatabase->geodatabaseFeatureTable(QStringLiteral("Points"));
    const QString path = QDir(folder->path()).filePath(QStringLiteral("attached.geodatabase"));
    {
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        QString layer = layerJson();
        layer.replace(QStringLiteral("\"objectIdField\":\"OBJECTID\","),
            QStringLiteral("\"objectIdField\":\"OBJECTID\",\"globalIdField\":\"GlobalID\",\"hasAttachments\":true,"));
        layer.replace(QStringLiteral("\"fields\":["),
            QStringLiteral("\"fields\":[{\"name\":\"GlobalID\",\"type\":\"vexaFieldTypeGlobalID\",\"alias\":"
                           "\"GlobalID\",\"nullable\":false,\"editable\":false},"));
        auto source = cache->add_feature_source(
            std::make_shared<Vexa_runtimecore::Common::JSON_object>(layer.toStdString()), 0);
        source->add_row(
            { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(1.0, 2.0)) } }, true);
    }
    geodatabase = std::make_unique<QmlGeodatabase>();
    geodatabase->setPath(path);
    QmlGeodatabaseFeatureTable* table = geodatabase->geodatabaseFeatureTable(QStringLiteral("Points"));
    VexaRuntimeQt::GeodatabaseFeatureTable* rtTable = table->rtGeodatabaseTable();
    int added = 0;
    QObject receiver;
    QObject::connect(rtTable, &VexaRuntimeQt::GeodatabaseFeatureTable::addAttachmentComplete, &receiver,
        [&](const VexaRuntimeQt::AttachmentEditResult&) { ++added; });
    for (int i = 0; i < 1000; ++i) {
        QBuffer bytes;
        bytes.setData(QByteArray(64, char('a' + i % 26)));
        VexaRuntimeQt::GeodatabaseAttachment attachment(
            &bytes, QStringLiteral("a%1.txt").arg(i), QStringLiteral("text/plain"));
        rtTable->addAttachment(1, &attachment);
        waitFor([&] { return added > i; });
    }
    return table;
}

// From a new model's query to its last row.
void attachmentModelRefresh(benchmark::State& state)
{
    QmlGeodatabaseFeatureTable* table = attachedTable();
    for (auto _ : state) {
        std::unique_ptr<QmlFeature> feature(table->feature(QStringLiteral("1")));
        QmlGeodatabaseAttachmentModel* model = qobject_cast<QmlGeodatabaseFeature*>(feature.get())->attachmentModel();
        waitFor([&] { return model->count() == 1000; });
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

constexpr int serviceFeatures = 10000;

// The stand-in with 10,000 rows in the "Sites" layer, started once.
TestPortalServer* sites()
{
    static std::unique_ptr<TestPortalServer> server;
    if (server)
        return server.get();
    server = std::make_unique<TestPortalServer>();
    QJsonArray rows;
    for (int i = 0; i < serviceFeatures; ++i)
        rows.append(QJsonObject { { "attributes", QJsonObject { { "NAME", QStringLiteral("site %1").arg(i) } } },
            { "geometry", QJsonObject { { "x", i % 100 }, { "y", i / 100 } } } });
    const QJsonObject load { { "load", QJsonObject { { "service", "Sites" }, { "layer", 0 }, { "features", rows } } } };
    StandInControl::send(server->httpUrl(QStringLiteral("/_server/featureservice")), "POST",
        QJsonDocument(load).toJson(QJsonDocument::Compact));
    return server.get();
}

QString sitesUrl()
{
    return sites()->httpUrl(QStringLiteral("/server/rest/services/Sites/FeatureServer/0")).toString();
}

VexaRuntimeQt::Query everySite()
{
    VexaRuntimeQt::Query query;
    query.setWhere(QStringLiteral("1=1"));
    query.setMaxFeatures(serviceFeatures);
    return query;
}

void qmlQueryServiceFeatures(benchmark::State& state)
{
    QmlGeodatabaseFeatureServiceTable table;
    table.setUrl(QUrl(sitesUrl()));
    table.initialize();
    waitFor([&] { return table.featureTableStatus() != QmlEnums::FeatureTableStatusUninitialized; });
    if (table.featureTableStatus() != QmlEnums::FeatureTableStatusInitialized) {
        state.SkipWithError("initialisation failed");
        return;
    }
    QmlQuery held(everySite(), nullptr);
    const QVariant query = QVariant::fromValue(static_cast<QObject*>(&held));
    qint64 features = 0;
    for (auto _ : state) {
        table.queryServiceFeatures(query);
        waitFor([&] { return table.queryServiceFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; });
        const std::unique_ptr<QmlFeatureResult> result(table.queryServiceFeaturesResult());
        if (table.queryServiceFeaturesStatus() != QmlEnums::QueryFeaturesStatusCompleted || !result) {
            state.SkipWithError("query failed");
            return;
        }
        features = result->featureCount().toLongLong();
    }
    state.counters["features"] = double(features);
}

void publicQueryServiceFeatures(benchmark::State& state)
{
    VexaRuntimeQt::GeodatabaseFeatureServiceTable table(sitesUrl());
    bool initialised = false;
    QString error;
    QObject::connect(&table, &VexaRuntimeQt::FeatureTable::initializeComplete, [&](const QString& e) {
        error = e;
        initialised = true;
    });
    table.initialize();
    waitFor([&] { return initialised; });
    if (!error.isEmpty()) {
        state.SkipWithError("initialisation failed");
        return;
    }
    std::unique_ptr<VexaRuntimeQt::FeatureResult> result;
    bool answered = false;
    QObject::connect(&table, &VexaRuntimeQt::GeodatabaseFeatureServiceTable::queryServiceFeaturesComplete,
        [&](VexaRuntimeQt::FeatureResult* r) {
            result.reset(r);
            answered = true;
        });
    QObject::connect(&table, &VexaRuntimeQt::GeodatabaseFeatureServiceTable::queryServiceFeaturesError,
        [&](const VexaRuntimeQt::ServiceError&) { answered = true; });
    const VexaRuntimeQt::Query query = everySite();
    qint64 features = 0;
    for (auto _ : state) {
        answered = false;
        table.queryServiceFeatures(query);
        waitFor([&] { return answered; });
        if (!result) {
            state.SkipWithError("query failed");
            return;
        }
        features = result->featureCount();
    }
    state.counters["features"] = double(features);
}

} // namespace

BENCHMARK(qmlQueryServiceFeatures)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);
BENCHMARK(publicQueryServiceFeatures)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);
BENCHMARK(attachmentModelRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(qmlQueryIds)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(publicQueryIds)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nTerrix.*=false"));
    QmlUtils::registerTypes("Terrix.Velkit.Runtime");
    QTemporaryDir scratch;
    folder = &scratch;
    QQmlEngine qml;
    engine = &qml;
    QQmlComponent component(&qml);
    component.setData("import QtQuick 2.15\n"
                      "QtObject {\n"
                      "  function walk(result) {\n"
                      "    var sum = 0;\n"
                      "    result.iterator.each(function(f) { sum += f.attributes.N });\n"
                      "    return sum;\n"
                      "  }\n"
                      "  function walkEmpty(result) {\n"
                      "    result.iterator.each(function(f) {});\n"
                      "    return 0;\n"
                      "  }\n"
                      "  function walkBare(bare) {\n"
                      "    var sum = 0;\n"
                      "    bare.each(function(f) { sum += f.attributes.N });\n"
                      "    return sum;\n"
                      "  }\n"
                      "  function walkBareEmpty(bare) {\n"
                      "    bare.each(function(f) {});\n"
                      "    return 0;\n"
                      "  }\n"
                      "}",
        QUrl("qrc:/bench.qml"));
    std::unique_ptr<QObject> script(component.create());
    walker = script.get();
    benchmark::Initialize(&argc, argv);
    // The walks of each size in a row, the public loop first: the allocator's
    // free lists as 100,000 QML wrappers' deletions leave them slow whatever
    // allocates next by up to a third (the public loop as much as the walks),
    // so no size follows the other's walks, and the peer does not follow ours.
    const std::pair<const char*, void (*)(benchmark::State&)> walks[] { { "publicIterator", publicIterator },
        { "scriptAttributesFloor", scriptAttributesFloor }, { "qmlEach", qmlEach },
        { "scriptCallFloor", scriptCallFloor }, { "qmlEachEmpty", qmlEachEmpty }, { "sqliteRows", sqliteRows } };
    for (const int rows : { 10000, 100000 })
        for (const auto& [name, walk] : walks)
            benchmark::RegisterBenchmark(name, walk)->Arg(rows)->Unit(benchmark::kMillisecond);
    Ratio_reporter reporter({ { "qmlEach/10000", "publicIterator/10000" },
        { "qmlEach/100000", "publicIterator/100000" }, { "qmlEachEmpty/100000", "publicIterator/100000" },
        { "scriptAttributesFloor/100000", "publicIterator/100000" },
        { "scriptCallFloor/100000", "publicIterator/100000" }, { "qmlEach/100000", "scriptAttributesFloor/100000" },
        { "qmlEachEmpty/100000", "scriptCallFloor/100000" }, { "qmlEach/100000", "sqliteRows/100000" },
        { "publicIterator/100000", "sqliteRows/100000" },
        { "qmlQueryIds/repeats:5_median", "publicQueryIds/repeats:5_median" },
        { "qmlQueryServiceFeatures/repeats:5/real_time", "publicQueryServiceFeatures/repeats:5/real_time" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    script.reset();
    return 0;
}

#include "qml_geodatabase_bench.moc"
