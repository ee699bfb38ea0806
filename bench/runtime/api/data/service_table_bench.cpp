// Feature-service tables against the portal stand-in. applyFeatureEdits of
// 1k local adds with the acknowledgement, beside the same request built and
// posted by a bare QNetworkAccessManager (the floor, reported). And a
// service query of 2,000 features (about 5 MB of reply) imported into the
// local table and answered as a FeatureResult, beside the query task's
// request with the engine's Data_source::add_features on the same reply in
// one cache transaction (the API's overhead, aimed at 10 % or less); the
// same 2,000 rows fetched for a feature layer's extent, imported without a
// FeatureResult, beside the same peer.

#include "data/FeatureResult.h"
#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureServiceTable.h"
#include "data/Geodatabase_feature_service_table_impl.h"
#include "features/FeatureSet.h"
#include "features/Query.h"
#include "features/json_object_members.h"
#include "geometry/Point.h"
#include "query/QueryTask.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "support/Ratio_reporter.h"

#include "common/json/JSON_parser.h"
#include "geometry/base/Envelope_2D.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/Transaction.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

// Times a GeodatabaseFeatureServiceTable against a local HTTP server: sending 1,000 added
// features, querying 2,000 rows and fetching the same rows for an extent, each beside a peer that
// does the work with fewer layers. main starts the server, and the benchmarks bring it to a known
// state through control, with a reset and, for the reading ones, a load of rows into layer 1.
// Tables come from initialised_table and must be initialised before use. Answers arrive as
// signals, so wait_until runs the event loop until a flag or pointer set by a handler shows them.
// Every benchmark runs five iterations and is measured in real time.
constexpr int adds = 1000;
// load_fetched_rows splits this number into four parts, and the extent in the fetch benchmark is
// sized for it: rows 0 to 1999 lie at x 0 to 99 and y 0 to 19.
constexpr int fetched = 2000;

// Has to exist before layer_url or control is called; main creates it and also destroys it.
std::unique_ptr<TestPortalServer> server;

QString layer_url(int layer)
{
    return server->httpUrl(QStringLiteral("/server/rest/services/Sites/FeatureServer/%1").arg(layer)).toString();
}

// Posts one JSON command to the server's control address. The benchmarks use two: "reset", and
// "load" with a service, a layer and its features.
void control(const QJsonObject& command)
{
    StandInControl::send(server->httpUrl(QStringLiteral("/_server/featureservice")), "POST",
        QJsonDocument(command).toJson(QJsonDocument::Compact));
}

// Between turns of the event loop the thread sleeps: with no event
// pending processEvents returns at once, and a loop spinning on it would
// take a pinned processor from the table's worker and the stand-in.
bool wait_until(const std::function<bool()>& done)
{
    // Two minutes in milliseconds. The condition is tested before the deadline, so an answer that
    // is already there counts even when the time is up.
    const QDeadlineTimer deadline(120000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Handlers run in here, on the waiting thread, so the flags they set need no lock.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// An initialised table over the layer; null when it failed.
std::unique_ptr<GeodatabaseFeatureServiceTable> initialised_table(int layer)
{
    auto table = std::make_unique<GeodatabaseFeatureServiceTable>(layer_url(layer));
    // Starts with a text, so that only a signal with an empty error counts as success; a timeout
    // and a reported failure both lead to null.
    QString error = QStringLiteral("no answer");
    bool answered = false;
    QObject::connect(table.get(), &FeatureTable::initializeComplete, [&](const QString& e) {
        error = e;
        answered = true;
    });
    table->initialize();
    if (!wait_until([&] { return answered; }) || !error.isEmpty())
        return nullptr;
    return table;
}

// Writes by hand the feature that the apply benchmark creates as an object, so both sides send the
// same names, numbers and points: 250 gives NAME "site 250", POP 250 and the point (50, 2). The
// first arg fills both places marked %1.
QString site_json(int i)
{
    return QStringLiteral("{\"attributes\":{\"NAME\":\"site %1\",\"POP\":%1},\"geometry\":{\"x\":%2,\"y\":%3,"
                          "\"spatialReference\":{\"wkid\":4326}}}")
        .arg(i)
        .arg(i % 100)
        .arg(i / 100);
}

// Times the sending alone: resetting the server, initialising a new table and filling it with
// local adds happen while the clock is paused. A new table per iteration means that just this
// iteration's adds are waiting to be sent.
void BM_service_table_apply_1k_adds(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        control(QJsonObject { { "reset", true } });
        const std::unique_ptr<GeodatabaseFeatureServiceTable> table = initialised_table(0);
        if (!table) {
            state.SkipWithError("initialisation failed");
            return;
        }
        for (int i = 0; i < adds; ++i) {
            GeodatabaseFeature* feature = table->createNewFeature(
                QVariantMap { { "NAME", QStringLiteral("site %1").arg(i) }, { "POP", i } },
                Point(i % 100, i / 100, SpatialReference(4326)));
            // A feature refused with -1 is still the caller's, so it is deleted here.
            if (table->addFeature(feature) == -1)
                delete feature;
        }
        QString error = QStringLiteral("no answer");
        bool answered = false;
        // Connected before the edits are sent, so the acknowledgement cannot be missed.
        QObject::connect(table.get(), &GeodatabaseFeatureServiceTable::applyFeatureEditsComplete,
            [&](const QList<GeodatabaseEditError>&, const QString& e) {
                error = e;
                answered = true;
            });
        state.ResumeTiming();
        table->applyFeatureEdits();
        // The wait is part of the measured time, since the sending is not finished until the
        // acknowledgement has come.
        if (!wait_until([&] { return answered; }) || !error.isEmpty()) {
            state.SkipWithError("apply failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * adds);
}
// Real time, because much of the work is waiting on a server and would not show in this thread's
// CPU time. The iteration count and the clock become part of the reported name, which main relies
// on.
BENCHMARK(BM_service_table_apply_1k_adds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Prepares the text of each feature ahead of the loop, but joins, encodes and posts them in the
// timed part. One network manager serves all iterations, so it can reuse its connection.
void BM_bare_qnam_post_1k_adds(benchmark::State& state)
{
    QStringList texts;
    for (int i = 0; i < adds; ++i)
        texts.append(site_json(i));
    QNetworkAccessManager manager;
    for (auto _ : state) {
        state.PauseTiming();
        control(QJsonObject { { "reset", true } });
        state.ResumeTiming();
        // The body is form data, in which characters such as & and + have a meaning of their own,
        // so the JSON array is percent-encoded.
        const QByteArray body = "f=json&adds="
            + QUrl::toPercentEncoding(QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']'));
        QNetworkRequest request(QUrl(layer_url(0) + QStringLiteral("/applyEdits")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = manager.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        benchmark::DoNotOptimize(reply->readAll());
        // Deletion is left to a later turn of an event loop, the usual way to free a reply whose
        // finished signal has just been handled.
        reply->deleteLater();
    }
    state.SetItemsProcessed(state.iterations() * adds);
}
BENCHMARK(BM_bare_qnam_post_1k_adds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// 2,000 rows of about 2.5 kB each in layer 1, whose page lets one query
// answer them all; loaded in parts, as the stand-in keeps request bodies of
// 4 MB at most.
void load_fetched_rows()
{
    const QString filler(2400, QLatin1Char('x'));
    for (int part = 0; part < 4; ++part) {
        QJsonArray rows;
        // Each part holds 500 rows, about 1.25 MB: part 0 has rows 0 to 499 and part 3 has 1500 to
        // 1999. Multiplying before dividing keeps the bounds exact, with no row left out or sent
        // twice.
        for (int i = part * fetched / 4; i < (part + 1) * fetched / 4; ++i)
            rows.append(QJsonObject { { "attributes", QJsonObject { { "NAME", filler + QString::number(i) }, { "POP", i } } },
                { "geometry", QJsonObject { { "x", i % 100 }, { "y", i / 100 } } } });
        control(QJsonObject {
            { "load", QJsonObject { { "service", "Sites" }, { "layer", 1 }, { "features", rows } } } });
    }
}

// Asks for every row with all fields and geometry. The table's query and the query task share it,
// so both ask the server for the same reply.
Query all_sites()
{
    Query query;
    query.setWhere(QStringLiteral("1=1"));
    query.setOutFields({ QStringLiteral("*") });
    query.setReturnGeometry(true);
    query.setOutSpatialReference(SpatialReference(4326));
    return query;
}

// Loads the server once and then repeats the query on one table. Only the query and the wait for
// its result are timed; counting and freeing the result are not.
void BM_service_table_query_2000(benchmark::State& state)
{
    control(QJsonObject { { "reset", true } });
    load_fetched_rows();
    const std::unique_ptr<GeodatabaseFeatureServiceTable> table = initialised_table(1);
    if (!table) {
        state.SkipWithError("initialisation failed");
        return;
    }
    // Shared by all iterations through the handler. It must be null again before the next query,
    // or the wait would end at once on the old result.
    FeatureResult* result = nullptr;
    QObject::connect(table.get(), &GeodatabaseFeatureServiceTable::queryServiceFeaturesComplete,
        [&](FeatureResult* r) { result = r; });
    for (auto _ : state) {
        state.PauseTiming();
        // Empties the local table, so each iteration imports all 2,000 rows anew instead of
        // meeting those of the last one.
        table->get_service_table_impl()->data_source()->clear(true);
        state.ResumeTiming();
        table->queryServiceFeatures(all_sites());
        if (!wait_until([&] { return result != nullptr; })) {
            state.SkipWithError("no answer");
            return;
        }
        state.PauseTiming();
        const qint64 count = result->featureCount();
        delete result;
        result = nullptr;
        // A reply of another size would make the times incomparable, so the loop ends, with the
        // clock still paused.
        if (count != fetched) {
            state.SkipWithError(("reply of " + std::to_string(count) + " features").c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * fetched);
}
BENCHMARK(BM_service_table_query_2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The data request a feature layer makes for an extent holding every row:
// the fetch and its import alone, without the FeatureResult a service
// query answers with.
void BM_service_table_fetch_2000(benchmark::State& state)
{
    control(QJsonObject { { "reset", true } });
    load_fetched_rows();
    const std::unique_ptr<GeodatabaseFeatureServiceTable> table = initialised_table(1);
    if (!table) {
        state.SkipWithError("initialisation failed");
        return;
    }
    Geodatabase_feature_service_table_impl& impl = *table->get_service_table_impl();
    // One unit wider than the rows on every side, so those on the edge, such as (0, 0) and (99,
    // 19), are inside as well.
    const Vexa_runtimecore::Geometry::Envelope_2D everything(-1, -1, 101, 21);
    for (auto _ : state) {
        state.PauseTiming();
        impl.data_source()->clear(true);
        state.ResumeTiming();
        impl.process_request({}, everything, std::numeric_limits<double>::quiet_NaN());
        const QDeadlineTimer deadline(120000);
        // The end is seen from the row count, as no signal is awaited here. This loop sleeps
        // without running events, so the fetch and import must be able to finish without this
        // thread's event loop.
        while (table->numberOfFeatures() != fetched && !deadline.hasExpired())
            QThread::msleep(2);
        if (deadline.hasExpired()) {
            state.SkipWithError("not fetched");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * fetched);
}
BENCHMARK(BM_service_table_fetch_2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The peer of both reading benchmarks: fetches with a QueryTask, turns the feature set back into
// JSON and gives that to the engine's add_features. It uses an initialised service table just for
// its data source, so the rows land in the same kind of local table.
void BM_query_task_with_engine_import_2000(benchmark::State& state)
{
    control(QJsonObject { { "reset", true } });
    load_fetched_rows();
    const std::unique_ptr<GeodatabaseFeatureServiceTable> table = initialised_table(1);
    if (!table) {
        state.SkipWithError("initialisation failed");
        return;
    }
    const auto source = table->get_service_table_impl()->data_source();
    for (auto _ : state) {
        state.PauseTiming();
        source->clear(true);
        state.ResumeTiming();
        QueryTask task(layer_url(1), nullptr);
        // execute returns the answer directly, so there is no wait on a signal; a null answer ends
        // the benchmark.
        const std::unique_ptr<FeatureSet> features(task.execute(all_sites()));
        if (!features) {
            state.SkipWithError("no answer");
            return;
        }
        // Holds the whole import in one transaction, committed inside the timed part.
        Vexa_runtimecore::Map_renderer::Feature_cache::Transaction transaction(*source->cache());
        Vexa_runtimecore::Common::JSON_parser parser(json_utf8(features->toJson()));
        source->add_features(parser, true);
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * fetched);
}
BENCHMARK(BM_query_task_with_engine_import_2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    server = std::make_unique<TestPortalServer>();
    // Without a server no benchmark can run, so the program ends with a failure code.
    if (!server->isRunning())
        return 1;
    benchmark::Initialize(&argc, argv);
    // Names must match the reported ones to the letter, so a change to Iterations or UseRealTime
    // at a registration has to be repeated here. The query task is the peer in two of the pairs.
    const std::vector<std::pair<std::string, std::string>> pairs {
        { "BM_service_table_apply_1k_adds/iterations:5/real_time", "BM_bare_qnam_post_1k_adds/iterations:5/real_time" },
        { "BM_service_table_query_2000/iterations:5/real_time",
            "BM_query_task_with_engine_import_2000/iterations:5/real_time" },
        { "BM_service_table_fetch_2000/iterations:5/real_time",
            "BM_query_task_with_engine_import_2000/iterations:5/real_time" }
    };
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Destroyed here while the application object still exists; left to itself, the global would
    // go only after main had returned.
    server.reset();
    return 0;
}
