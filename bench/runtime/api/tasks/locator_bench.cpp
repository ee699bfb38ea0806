// LocalLocator::geocodeAndWait on a generated street locator of 10^4
// addresses beside the bare engine Geocoder::geocode on the same file with
// the same inputs: the ratio engine / API tells the API's share (0.91 or
// more keeps its overhead within 10 %). Then a ServiceLocator geocode round
// trip against the portal stand-in's geocoding service beside a bare
// QNetworkAccessManager GET of the same URL with QJsonDocument parsing the
// reply (reported).

#include "geocoding/locator/open_locator.h"
#include "geometry/SpatialReference.h"
#include "locator/locator_folder.h"
#include "support/typed_address.h"
#include "tasks/LocalLocator.h"
#include "tasks/ServiceLocator.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "support/Ratio_reporter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace VexaRuntimeQt;
namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

constexpr std::uint32_t record_count = 10000;
constexpr int service_rows = 200;

// Everything from here to service_get is filled by main, in order, before the benchmarks run;
// these use it unchecked. The local locator and the engine each open the one file at locator_path.
std::string locator_path;
std::vector<std::u16string> addresses;
std::unique_ptr<LocalLocator> local;
std::unique_ptr<Geocoding::Geocoder> engine;
std::unique_ptr<TestPortalServer> server;
std::unique_ptr<ServiceLocator> service;
QUrl service_get;

void make_locator()
{
    const std::string folder = geocoding_test::make_locator_folder("api_locator_bench");
    const auto records = geocoding_test::town_records(record_count, 21, 0);
    locator_path = geocoding_test::write_street_locator_files(folder, "Town", records);
    // Taking every 97th record spreads the sample: of 10,000 records at most 104 are looked at,
    // and those without a typed house number are skipped. The form is chosen by the number of
    // addresses kept so far, not by the record, so the four forms stay evenly mixed whatever is
    // skipped.
    for (std::size_t i = 0; i < records.size() && addresses.size() < 100; i += 97)
        if (has_typed_house_number(records[i]))
            addresses.push_back(typed_address(records[i], Address_form(addresses.size() % 4), i));
}

void local_geocode_api(benchmark::State& state)
{
    // Both local benchmarks start at the first address and wrap round after the last, so they ask
    // the same questions in the same order.
    std::size_t i = 0;
    for (auto _ : state) {
        const QVariantMap address { { QStringLiteral("SingleLine"),
            QString::fromStdU16String(addresses[i++ % addresses.size()]) } };
        // The caller owns the results, which are deleted within the timed pass; without that each
        // iteration would leak its list.
        const QList<LocatorGeocodeResult*> results = local->geocodeAndWait(address, {}, SpatialReference());
        benchmark::DoNotOptimize(results.size());
        qDeleteAll(results);
    }
}

// What the API does underneath, from the same UTF-16 input to the engine's
// candidates.
void local_geocode_engine(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const QString text = QString::fromStdU16String(addresses[i++ % addresses.size()]);
        // New on each pass, so the candidates of one address never mix with those of the next.
        std::vector<Geocoding::Locator_candidate> found;
        // The text goes in under the same "SingleLine" key as on the API side, and its conversion
        // to UTF-8 is timed.
        engine->geocode({ { "SingleLine", text.toStdString() } }, true, false, { "*" }, nullptr, nullptr, found);
        benchmark::DoNotOptimize(found.size());
    }
}

// Row 5 is "5 Main St, Town" at x 0.005, y 1. The service name "Streets" has to agree with the one
// in the locator URL in main.
void load_service()
{
    QJsonArray rows;
    for (int i = 0; i < service_rows; ++i)
        rows.append(
            QJsonObject { { "address", QStringLiteral("%1 Main St, Town").arg(i) }, { "x", i * 0.001 }, { "y", 1.0 },
                { "fields", QJsonObject { { "Address", QStringLiteral("%1 Main St").arg(i) }, { "City", "Town" } } } });
    StandInControl::send(server->httpUrl(QStringLiteral("/_server/geocodeservice")), "POST",
        QJsonDocument(
            QJsonObject { { "service",
                QJsonObject { { "name", "Streets" }, { "spatialReference", QJsonObject { { "wkid", 4326 } } },
                    { "rows", rows }, { "description", QJsonObject { { "serviceDescription", "Streets" } } } } } })
            .toJson(QJsonDocument::Compact));
}

// "Main" occurs in every loaded row, so the full count comes back. The count is taken before the
// results are deleted.
int service_geocode()
{
    const QList<LocatorGeocodeResult*> results
        = service->geocodeAndWait({ { QStringLiteral("Address"), QStringLiteral("Main") } }, {}, SpatialReference());
    const int count = results.size();
    qDeleteAll(results);
    return count;
}

int floor_get()
{
    // A new manager for each call, so no connection kept open by an earlier call shortens this
    // one.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(service_get));
    QEventLoop loop;
    // The reply can only finish while events are processed, so connecting before exec() cannot
    // miss the signal.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    delete reply;
    // A failed request or a reply without candidates gives an empty array and so 0, which main
    // tells apart from a full answer.
    return document.object().value(QStringLiteral("candidates")).toArray().size();
}

void service_round_trip(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(service_geocode());
}

void service_floor(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(floor_get());
}

BENCHMARK(local_geocode_engine)->Name("local_geocode_engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(local_geocode_api)->Name("local_geocode_api")->Unit(benchmark::kMicrosecond);
BENCHMARK(service_floor)->Name("service_floor")->Unit(benchmark::kMillisecond);
BENCHMARK(service_round_trip)->Name("service_round_trip")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    make_locator();
    local = std::make_unique<LocalLocator>(QString::fromStdString(locator_path));
    engine = Geocoding::open_locator(locator_path, {});
    if (local->path().isEmpty() || addresses.size() < 50)
        return 1;
    server = std::make_unique<TestPortalServer>();
    if (!server->isRunning())
        return 2;
    // The rows have to be in place before the first geocode below asks for them.
    load_service();
    service = std::make_unique<ServiceLocator>(
        server->httpUrl(QStringLiteral("/server/rest/services/Streets/GeocodeServer")).toString(), nullptr);
    if (service_geocode() != service_rows)
        return 3;
    // The geocode just checked is the latest request recorded, so this has to be read before
    // anything else is sent. Reusing its path and query gives the bare GET the API's exact
    // question.
    const RecordedRequest sent = server->requests().last();
    service_get = server->httpUrl(sent.path + QLatin1Char('?') + sent.query);
    if (floor_get() != service_rows)
        return 4;

    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        { { "local_geocode_api", "local_geocode_engine" }, { "service_round_trip", "service_floor" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Client before server, and all before app goes out of scope: left to static destruction,
    // these objects would outlive the QCoreApplication. The locator is closed before its folder is
    // removed.
    service.reset();
    server.reset();
    local.reset();
    std::filesystem::remove_all(std::filesystem::path(locator_path).parent_path());
    return 0;
}
