// Records per second of the logging object, to a log file and to a syslog
// receiver on 127.0.0.1, from 1 and 8 threads. Each is set beside its floor:
// the same pre-formatted record written with stdio and flushed, or sent with
// one sendto, under one lock. The ratio is the cost of formatting, masking
// and Qt's message path on top of the I/O itself.

#include "logging/Logging.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QUrl>

#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

Q_LOGGING_CATEGORY(benchCategory, "Tallyform.Bench")

namespace {

const char kMessage[] = "Survey 3f2a submitted: 12 features, 3 attachments, elapsed 412 ms";

// A syslog console on 127.0.0.1 that reads and drops every datagram.
class DrainingReceiver
{
public:
    DrainingReceiver()
    {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        timeval timeout { 0, 50000 };
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        m_thread = std::thread([this] {
            char buffer[65536];
            while (!m_stop)
                ::recv(m_socket, buffer, sizeof buffer, 0);
        });
    }
    ~DrainingReceiver()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_socket);
    }
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

QTemporaryDir* folder = nullptr;
DrainingReceiver* receiver = nullptr;

void enableLogging(const QUrl& location)
{
    Logging* logging = Logging::instance();
    logging->setOutputLocation(location);
    logging->setEnabled(true);
    if (!logging->enabled())
        std::fprintf(stderr, "logging could not be enabled\n");
}

void disableLogging(const benchmark::State&)
{
    Logging::instance()->setEnabled(false);
}

void logToFileSetup(const benchmark::State&)
{
    enableLogging(QUrl::fromLocalFile(folder->filePath(QStringLiteral("bench.log"))));
}

void logToSyslogSetup(const benchmark::State&)
{
    enableLogging(QUrl(QStringLiteral("syslog://127.0.0.1:%1").arg(receiver->port())));
}

void BM_LoggingRecord(benchmark::State& state)
{
    for (auto _ : state)
        qCInfo(benchCategory, "%s", kMessage);
    state.SetItemsProcessed(state.iterations());
}

// The floors: one pre-formatted record per iteration, under one lock.
std::mutex floorLock;
std::FILE* floorFile = nullptr;
int floorSocket = -1;
sockaddr_in floorDestination {};
const char kRecord[] = "<14>1 2024-03-01T09:15:02Z fieldpc Tallyform 4242 - [Makerloft@32473 "
                       "category=\"Tallyform.Bench\"] Tallyform.Bench: Survey 3f2a submitted: 12 features, "
                       "3 attachments, elapsed 412 ms\n";

void fileFloorSetup(const benchmark::State&)
{
    floorFile = std::fopen(folder->filePath(QStringLiteral("floor.log")).toLocal8Bit().constData(), "w");
}

void fileFloorTeardown(const benchmark::State&)
{
    std::fclose(floorFile);
}

void BM_FileFloor(benchmark::State& state)
{
    for (auto _ : state) {
        const std::lock_guard<std::mutex> lock(floorLock);
        std::fwrite(kRecord, 1, sizeof kRecord - 1, floorFile);
        std::fflush(floorFile);
    }
    state.SetItemsProcessed(state.iterations());
}

void syslogFloorSetup(const benchmark::State&)
{
    floorSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
    floorDestination.sin_family = AF_INET;
    floorDestination.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    floorDestination.sin_port = htons(receiver->port());
}

void syslogFloorTeardown(const benchmark::State&)
{
    ::close(floorSocket);
}

void BM_SyslogFloor(benchmark::State& state)
{
    for (auto _ : state) {
        const std::lock_guard<std::mutex> lock(floorLock);
        ::sendto(floorSocket, kRecord, sizeof kRecord - 2, 0, reinterpret_cast<sockaddr*>(&floorDestination),
            sizeof floorDestination);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_LoggingRecord)
    ->Name("LogToFile")
    ->Setup(logToFileSetup)
    ->Teardown(disableLogging)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();
BENCHMARK(BM_FileFloor)
    ->Name("FileFloor")
    ->Setup(fileFloorSetup)
    ->Teardown(fileFloorTeardown)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();
BENCHMARK(BM_LoggingRecord)
    ->Name("LogToSyslog")
    ->Setup(logToSyslogSetup)
    ->Teardown(disableLogging)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();
BENCHMARK(BM_SyslogFloor)
    ->Name("SyslogFloor")
    ->Setup(syslogFloorSetup)
    ->Teardown(syslogFloorTeardown)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tallyform"));
    // The logging object passes every message on to the handler it replaced;
    // a silent one keeps the console out of the measurement.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    QTemporaryDir temporary;
    DrainingReceiver drain;
    folder = &temporary;
    receiver = &drain;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
