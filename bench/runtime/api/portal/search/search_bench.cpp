// One search page of 100 items, as the portal answers it, through
// PortalSearchItems (request building, the portal's access manager, the
// reply stored as the response value and every result rewritten by the
// response hook with its thumbnail URL) beside the same GET through a bare
// QNetworkAccessManager with the reply parsed by QJsonDocument and its
// results walked. The aim: the task's overhead at most 10 %.

#include "portal/Portal.h"
#include "portal/PortalSearchItems.h"
#include "vocabulary/portal_http_texts.h"

#include "TestHttpServer.h"
#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

// Serves one fixed reply from a local server and times two clients that fetch it again and again.
// Each iteration starts a request, runs an event loop until the answer is in, checks that the page
// is full and clears the server's requests. page_size sets the route's results, the task's limit
// and the bare request's num together, so both clients ask for and expect the same page. The
// server is created once and shared by both benchmarks.
constexpr int page_size = 100;
// The Portal is built from this path while the route answers at search_path, so the two must keep
// the same prefix or the task's request finds no route.
const QString portal_path = QStringLiteral("/bench");
const QString search_path = QStringLiteral("/bench/sharing/rest/search");

// Varies by index only where items would differ: item(7) has the id "item007" and 49 views. The LL
// suffix keeps the millisecond times in 64 bits, as they do not fit an int.
QVariantMap item(int i)
{
    const QString id = QStringLiteral("item%1").arg(i, 3, 10, QLatin1Char('0'));
    return { { QStringLiteral("id"), id }, { QStringLiteral("owner"), QStringLiteral("user1") },
        { QStringLiteral("title"), QStringLiteral("Survey form ") + id },
        { QStringLiteral("type"), QStringLiteral("Form") },
        { QStringLiteral("tags"), QVariantList { QStringLiteral("field"), QStringLiteral("survey") } },
        { QStringLiteral("thumbnail"), QStringLiteral("thumbnail/") + id + QStringLiteral(".png") },
        { QStringLiteral("snippet"), QStringLiteral("Collected along the river banks") },
        { QStringLiteral("access"), QStringLiteral("public") }, { QStringLiteral("created"), 1700000000000LL + i },
        { QStringLiteral("modified"), 1700000500000LL + i }, { QStringLiteral("numViews"), i * 7 },
        { QStringLiteral("extent"), QVariantList { QVariantList { -1.5, 50.0 }, QVariantList { 1.5, 52.0 } } } };
}

struct Stand_in
{
    Stand_in()
    {
        QVariantList results;
        for (int i = 0; i < page_size; ++i)
            results.append(item(i));
        // Accepts any method at this path, so the route does not depend on how the task sends its
        // search. Positions count from 1, so after a page of 100 nextStart is 101.
        server->addRoute({ { QStringLiteral("method"), QStringLiteral("*") }, { QStringLiteral("path"), search_path },
            { QStringLiteral("status"), 200 },
            { QStringLiteral("json"),
                QVariantMap { { QStringLiteral("query"), QStringLiteral("survey") }, { QStringLiteral("total"), 1000 },
                    { QStringLiteral("start"), 1 }, { QStringLiteral("num"), page_size },
                    { QStringLiteral("nextStart"), page_size + 1 }, { QStringLiteral("results"), results } } } });
    }

    // Although declared after the constructor, this initialiser runs before the constructor's
    // body, which already uses the server.
    std::unique_ptr<TestHttpServer> server = std::make_unique<TestHttpServer>();
};

Stand_in& stand_in()
{
    // Allocated and never deleted, so no destructor runs during static destruction, when the
    // application object in main is already gone.
    static Stand_in& made = *new Stand_in;
    return made;
}

void search_task(benchmark::State& state)
{
    Stand_in& s = stand_in();
    Portal portal(s.server->httpUrl(portal_path));
    PortalSearchItems task;
    task.setPortal(&portal);
    PortalSearchParameters parameters;
    parameters.setQuery(QStringLiteral("survey"));
    parameters.setLimit(page_size);
    for (auto _ : state) {
        QEventLoop loop;
        // Success and failure both end the wait; with only the first connected, a failed request
        // would leave exec() running. The loop is new in each iteration, and its connections go
        // with it, so they do not pile up on the reused task.
        QObject::connect(&task, &PortalTask::requestComplete, &loop, &QEventLoop::quit);
        QObject::connect(&task, &PortalTask::requestError, &loop, &QEventLoop::quit);
        task.searchItems(parameters);
        loop.exec();
        const QList<PortalItemInfo> results = task.results();
        if (results.size() != page_size)
            state.SkipWithError("short page");
        benchmark::DoNotOptimize(results.last().thumbnailUrl());
        // Keeps the server's list of requests from growing with the iteration count. Both
        // benchmarks do it inside the timed loop, so neither side gains by it.
        s.server->clearRequests();
    }
}

void bare_search(benchmark::State& state)
{
    Stand_in& s = stand_in();
    // One manager serves all iterations, just as the task keeps one Portal, so connections can be
    // reused on both sides.
    QNetworkAccessManager access;
    QUrl url = s.server->httpUrl(search_path);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("f"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("num"), QString::number(page_size));
    query.addQueryItem(QStringLiteral("q"), QStringLiteral("survey"));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", runtime_user_agent().toUtf8());
    for (auto _ : state) {
        QNetworkReply* reply = access.get(request);
        QEventLoop loop;
        // Connecting after get() misses nothing, as finished is delivered only once the event loop
        // runs.
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonArray results
            = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("results")).toArray();
        if (results.size() != page_size)
            state.SkipWithError("short page");
        // Reads a field of every result, so the bare side also pays for walking the whole page and
        // not only for parsing it.
        for (const QJsonValue& value : results)
            benchmark::DoNotOptimize(value.toObject().value(QStringLiteral("thumbnail")).toString());
        reply->deleteLater();
        s.server->clearRequests();
    }
}

} // namespace

// Most of an iteration is spent waiting for the server, which CPU time would not show. UseRealTime
// also appends "/real_time" to the name, and the pair in main has to match that.
BENCHMARK(search_task)->Name("search_task")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bare_search)->Name("bare_search")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Created after the application object and before the first benchmark, so that setting up the
    // server and its route is not timed.
    stand_in();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        std::vector<std::pair<std::string, std::string>> { { "search_task/real_time", "bare_search/real_time" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
