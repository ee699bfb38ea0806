// Download and multipart upload over loopback with NetworkRequest, and with
// curl on the same transfers beside it: throughput and peak memory. The
// upload runs once more through the local HTTP proxy stand-in, as the
// application's proxy and as curl's --proxy, to an address only the proxy
// reaches.
//
// Sizes: TF_BENCH_DOWNLOAD_MB (default 1024) and TF_BENCH_UPLOAD_MB (default
// 500). The counters:
//   peak_MB    the peak resident memory during the transfer: of curl's own
//              process (measured by GNU time), or of the benchmark process
//   growth_MB  how far that peak rose above the resident memory at the start
//              (NetworkRequest only: the body must not be held in memory)

#include "TestHttpProxy.h"
#include "TestHttpServer.h"
#include "network/NetworkRequest.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

std::unique_ptr<TestHttpServer> server;
std::unique_ptr<TestHttpProxy> proxy;
std::unique_ptr<QTemporaryDir> folder;

qint64 sizeFromEnvironment(const char* name, qint64 defaultMegabytes)
{
    const QByteArray value = qgetenv(name);
    return (value.isEmpty() ? defaultMegabytes : value.toLongLong()) * 1024 * 1024;
}

qint64 downloadSize()
{
    return sizeFromEnvironment("TF_BENCH_DOWNLOAD_MB", 1024);
}

qint64 uploadSize()
{
    return sizeFromEnvironment("TF_BENCH_UPLOAD_MB", 500);
}

// A line of /proc/self/status in kB.
double statusMegabytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).simplified().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Resets the peak resident memory to the current one.
void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QString uploadFile()
{
    const QString path = folder->filePath(QStringLiteral("upload.bin"));
    if (QFileInfo(path).size() == uploadSize())
        return path;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const QByteArray block = TestHttpServer::patternBytes(0, 1024 * 1024);
    for (qint64 written = 0; written < uploadSize(); written += block.size())
        file.write(block);
    return path;
}

bool runRequest(NetworkRequest& request, const QVariant& body)
{
    QEventLoop loop;
    QObject::connect(&request, &NetworkRequest::readyStateChanged, &loop, [&] {
        if (request.readyState() == NetworkRequest::ReadyStateComplete)
            loop.quit();
    });
    request.send(body);
    loop.exec();
    return request.errorCode() == 0 && request.status() == 200;
}

// Runs curl with the arguments under GNU time and gives curl's peak resident
// memory in MB, or a negative value when it fails. (The rusage of a child
// spawned from this process would count this process's memory too.)
double runCurl(const QStringList& arguments)
{
    const QString report = folder->filePath(QStringLiteral("curl-time.txt"));
    QProcess curl;
    curl.start(QStringLiteral("/usr/bin/time"),
        QStringList { QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report, QStringLiteral("curl"),
            QStringLiteral("-s"), QStringLiteral("-f") }
            + arguments);
    if (!curl.waitForFinished(-1) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0)
        return -1;
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().trimmed().split('\n').last().toDouble() / 1024.0;
}

void setCounters(benchmark::State& state, qint64 bytes, double peak, double growth)
{
    state.SetBytesProcessed(int64_t(bytes) * state.iterations());
    state.counters["peak_MB"] = peak;
    if (growth >= 0)
        state.counters["growth_MB"] = growth;
}

void NetworkRequestDownload(benchmark::State& state)
{
    const QString target = folder->filePath(QStringLiteral("download.bin"));
    double peak = 0;
    double growth = 0;
    for (auto _ : state) {
        NetworkRequest request;
        request.setUrl(server->httpUrl(QStringLiteral("/bytes/%1").arg(downloadSize())));
        request.setResponsePath(target);
        resetPeakMemory();
        const double start = statusMegabytes("VmRSS:");
        if (!runRequest(request, QVariant()) || QFileInfo(target).size() != downloadSize()) {
            state.SkipWithError("download failed");
            return;
        }
        peak = statusMegabytes("VmHWM:");
        growth = qMax(growth, peak - start);
    }
    setCounters(state, downloadSize(), peak, growth);
}

void CurlDownload(benchmark::State& state)
{
    const QString target = folder->filePath(QStringLiteral("download-curl.bin"));
    double peak = 0;
    for (auto _ : state) {
        peak = runCurl({ QStringLiteral("-o"), target,
            server->httpUrl(QStringLiteral("/bytes/%1").arg(downloadSize())).toString() });
        if (peak < 0 || QFileInfo(target).size() != downloadSize()) {
            state.SkipWithError("curl download failed");
            return;
        }
    }
    setCounters(state, downloadSize(), peak, -1);
}

// The proxy stand-in forwards any host name to 127.0.0.1; the application's
// proxy is not asked about loopback addresses.
QUrl proxiedSinkUrl()
{
    return QUrl(QStringLiteral("http://upload.test:%1/sink").arg(server->httpUrl().port()));
}

QString proxyAddress()
{
    return QStringLiteral("http://127.0.0.1:%1").arg(proxy->port());
}

void runUpload(benchmark::State& state, const QUrl& url)
{
    const QString path = uploadFile();
    double peak = 0;
    double growth = 0;
    for (auto _ : state) {
        NetworkRequest request;
        request.open(QStringLiteral("POST"), url);
        request.setResponseType(QStringLiteral("json"));
        resetPeakMemory();
        const double start = statusMegabytes("VmRSS:");
        const QVariantMap form { { QStringLiteral("f"), request.filePart(path) } };
        if (!runRequest(request, form)
            || request.response().toMap().value(QStringLiteral("size")).toLongLong() < uploadSize()) {
            state.SkipWithError("upload failed");
            return;
        }
        peak = statusMegabytes("VmHWM:");
        growth = qMax(growth, peak - start);
    }
    setCounters(state, uploadSize(), peak, growth);
}

void runCurlUpload(benchmark::State& state, const QUrl& url, const QStringList& options)
{
    const QString path = uploadFile();
    double peak = 0;
    for (auto _ : state) {
        peak = runCurl(options
            + QStringList { QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-F"),
                QStringLiteral("f=@%1;type=application/octet-stream").arg(path), url.toString() });
        if (peak < 0) {
            state.SkipWithError("curl upload failed");
            return;
        }
    }
    setCounters(state, uploadSize(), peak, -1);
}

void NetworkRequestUpload(benchmark::State& state)
{
    runUpload(state, server->httpUrl(QStringLiteral("/sink")));
}

void CurlUpload(benchmark::State& state)
{
    runCurlUpload(state, server->httpUrl(QStringLiteral("/sink")), {});
}

void NetworkRequestUploadViaProxy(benchmark::State& state)
{
    QNetworkProxy::setApplicationProxy(proxy->proxy());
    runUpload(state, proxiedSinkUrl());
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void CurlUploadViaProxy(benchmark::State& state)
{
    runCurlUpload(state, proxiedSinkUrl(), { QStringLiteral("--proxy"), proxyAddress() });
}

BENCHMARK(NetworkRequestDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(NetworkRequestUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(CurlUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(NetworkRequestUploadViaProxy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(CurlUploadViaProxy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    folder = std::make_unique<QTemporaryDir>();
    server = std::make_unique<TestHttpServer>();
    proxy = std::make_unique<TestHttpProxy>();
    if (!folder->isValid() || !server->isRunning() || !proxy->isRunning())
        return 2;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    proxy.reset();
    server.reset();
    folder.reset();
    return 0;
}
