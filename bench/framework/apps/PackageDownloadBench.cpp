// A portal package downloaded and unpacked by PortalPackageRequest over
// loopback, beside curl and Info-ZIP's unzip doing the same: throughput of
// the package bytes, and the longest stall of the GUI thread meanwhile (a
// 1 ms timer measures it; unpacking runs on that thread by design).
//
// Size: TF_BENCH_PACKAGE_MB (default 100) of incompressible data in 1 MB
// entries, so the archive is as large as its content.

#include "PortalTestSupport.h"
#include "apps/PortalPackageRequest.h"
#include "archive/ZipWriter.h"
#include "base/VelkitError.h"
#include "portal/PortalObject.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// Builds a zip of random data, serves it from a local HTTP server as the data of one portal item,
// and times two ways of fetching and unpacking it. The server, the temporary folder and the
// package size are globals that main fills before the benchmarks run. Both benchmarks clear their
// output folder inside the timed loop, so that removal is part of either time.
const QString kItemId = QStringLiteral("bench1");

// main creates these two after the application object and resets them before it is destroyed. Left
// to static destruction, they would outlive it.
std::unique_ptr<TestHttpServer> server;
std::unique_ptr<QTemporaryDir> folder;
qint64 packageSize = 0;

// Unset or empty means 100. Text that is not a number reads as 0, which adds no entries.
int megabytes()
{
    const QByteArray value = qgetenv("TF_BENCH_PACKAGE_MB");
    return value.isEmpty() ? 100 : value.toInt();
}

QByteArray makePackage()
{
    const QString source = folder->filePath(QStringLiteral("entry.bin"));
    const QString archive = folder->filePath(QStringLiteral("package.zip"));
    ZipWriter writer;
    writer.setPath(archive);
    // The fixed seed gives the same bytes in each run, so results stay comparable.
    QRandomGenerator random(11);
    for (int i = 0; i < megabytes(); ++i) {
        QByteArray bytes(1024 * 1024, Qt::Uninitialized);
        // Fills the uninitialized megabyte completely: 1048576 / 4 = 262144 words of 32 bits.
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        QFile file(source);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        // Closing writes out QFile's buffer. Without it addFile could find a file that is still
        // short.
        file.close();
        // The same source file is overwritten in the next round, so this relies on addFile having
        // read it by the time it returns.
        writer.addFile(source, QStringLiteral("data/part%1.bin").arg(i));
    }
    QFile file(archive);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Adds two routes, both for POST: the item's description as JSON and, below it, the package
// itself. The package goes in as Base64 because the route is described by text values.
void serve(const QByteArray& package)
{
    const QString base = QStringLiteral("/sharing/rest/content/items/") + kItemId;
    server->addRoute({ { QStringLiteral("method"), QStringLiteral("POST") }, { QStringLiteral("path"), base },
        { QStringLiteral("json"),
            QVariantMap { { QStringLiteral("id"), kItemId }, { QStringLiteral("title"), QStringLiteral("Bench") },
                { QStringLiteral("modified"), 1500000000000LL } } } });
    server->addRoute({ { QStringLiteral("method"), QStringLiteral("POST") },
        { QStringLiteral("path"), base + QStringLiteral("/data") },
        { QStringLiteral("bodyBase64"), QString::fromLatin1(package.toBase64()) } });
}

void BM_PortalPackageRequest(benchmark::State& state)
{
    // The portal and the network manager are made once, outside the timed loop, and serve all
    // iterations.
    TestPortal portal(server->httpUrl().toString(), QStringLiteral("bench-token"), true);
    PortalObject portalObject(portal.object());
    QNetworkAccessManager manager;
    double longestStall = 0;
    for (auto _ : state) {
        const QString items = folder->filePath(QStringLiteral("items"));
        QDir(items).removeRecursively();
        PortalPackageRequest request;
        request.setPortal(&portalObject);
        request.setNetworkAccessManager(&manager);
        request.setDataFolder(QDir(folder->filePath(QStringLiteral("packages"))));
        request.setItemFolder(QDir(items));

        QEventLoop loop;
        QObject::connect(&request, &PortalPackageRequest::ready, &loop, &QEventLoop::quit);
        // An error must leave the loop too, or exec would wait on for a ready signal.
        QObject::connect(&request, &PortalPackageRequest::error, &loop, [&] {
            state.SkipWithError("download failed");
            loop.quit();
        });
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer ticker;
        ticker.setInterval(1);
        // restart returns the whole milliseconds since the previous tick and starts counting anew.
        // A free event loop gives about 1; if the thread is held for 40 ms between two ticks, the
        // later one records 40. The maximum is kept over all iterations, not per download.
        QObject::connect(
            &ticker, &QTimer::timeout, [&] { longestStall = std::max(longestStall, double(sinceTick.restart())); });
        ticker.start();
        request.requestItem(kItemId, false);
        loop.exec();
        ticker.stop();
    }
    // Counts the size of the archive, not of the unpacked files. The curl benchmark does the same,
    // so the two rates can be compared.
    state.SetBytesProcessed(state.iterations() * packageSize);
    state.counters["longest_stall_ms"] = longestStall;
}

void BM_CurlAndUnzip(benchmark::State& state)
{
    const QString url
        = server->httpUrl(QStringLiteral("/sharing/rest/content/items/") + kItemId + QStringLiteral("/data"))
              .toString();
    const QString archive = folder->filePath(QStringLiteral("curl.zip"));
    const QString out = folder->filePath(QStringLiteral("unzipped"));
    for (auto _ : state) {
        QDir(out).removeRecursively();
        QProcess curl;
        // Requests the data route directly, without the item's description. It has to be a POST,
        // since that is the method the route is registered for.
        curl.start(QStringLiteral("curl"),
            { QStringLiteral("-s"), QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-d"),
                QStringLiteral("token=bench-token"), QStringLiteral("-o"), archive, url });
        QProcess unzip;
        if (!curl.waitForFinished(-1) || curl.exitCode() != 0)
            state.SkipWithError("curl failed");
        // "-o" overwrites without asking; a question would leave unzip waiting for an answer that
        // nobody gives.
        unzip.start(QStringLiteral("unzip"),
            { QStringLiteral("-q"), QStringLiteral("-o"), archive, QStringLiteral("-d"), out });
        if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0)
            state.SkipWithError("unzip failed");
        QFile::remove(archive);
    }
    state.SetBytesProcessed(state.iterations() * packageSize);
}

} // namespace

// Three iterations each, as every one moves the whole package.
BENCHMARK(BM_PortalPackageRequest)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurlAndUnzip)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    folder = std::make_unique<QTemporaryDir>();
    server = std::make_unique<TestHttpServer>();
    // The package has to be built and its routes added before the benchmarks start, and
    // packageSize set, or the byte rates would be 0.
    const QByteArray package = makePackage();
    packageSize = package.size();
    serve(package);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    server.reset();
    folder.reset();
    return 0;
}
