// Same work on both sides: one archive extracted whole into an empty folder, by ZipReader, by UnZipFile and by
// Info-ZIP's "unzip -q"; the three outputs are compared file by file before timing. Ours also makes the result
// durable (one sync at the end), which unzip does not; the disk is synced before every run of either.
//
// Size: TF_BENCH_ZIP_ENTRIES entries (default 32768) of TF_BENCH_ZIP_ENTRY_KB KiB (default 4) of words, which
// compress about as text does. Wall time: unzip runs as a child process.

#include "archive/UnZipFile.h"
#include "archive/ZipReader.h"
#include "archive/ZipWriter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

std::unique_ptr<QTemporaryDir> folder;

int setting(const char* name, int fallback)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? fallback : value.toInt();
}

QString archivePath()
{
    return folder->filePath(QStringLiteral("many.zip"));
}

QString outputPath()
{
    return folder->filePath(QStringLiteral("out"));
}

// Entries in folders of 1,024, as a framework or a tile package holds them.
void makeArchive()
{
    const QString source = folder->filePath(QStringLiteral("source"));
    const int entries = setting("TF_BENCH_ZIP_ENTRIES", 32768);
    const int size = setting("TF_BENCH_ZIP_ENTRY_KB", 4) * 1024;
    QRandomGenerator random(7);
    const QList<QByteArray> words { "survey", "tree", "height", "river", "north", "field", "value", "12.5", "photo" };
    for (int i = 0; i < entries; ++i) {
        QByteArray bytes;
        bytes.reserve(size + 16);
        while (bytes.size() < size)
            bytes += words.at(int(random.bounded(words.size()))) + ' ';
        bytes.resize(size);
        const QString name = QStringLiteral("part%1/file%2.txt").arg(i / 1024).arg(i);
        QDir(source).mkpath(QFileInfo(name).path());
        QFile file(QDir(source).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QProcess zip;
    zip.setWorkingDirectory(source);
    zip.start(
        QStringLiteral("zip"), { QStringLiteral("-r"), QStringLiteral("-q"), archivePath(), QStringLiteral(".") });
    zip.waitForFinished(-1);
    QDir(source).removeRecursively();
}

bool extractWithZipReader()
{
    ZipReader reader;
    reader.setPath(archivePath());
    return reader.extractAll(outputPath());
}

bool extractWithUnZipFile()
{
    UnZipFile zip;
    return zip.open(archivePath()) && zip.extractAll(outputPath());
}

bool extractWithUnzip()
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
        { QStringLiteral("-q"), QStringLiteral("-o"), archivePath(), QStringLiteral("-d"), outputPath() });
    return unzip.waitForFinished(-1) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
}

// Each extracted file's content by its relative path.
std::map<QString, QByteArray> extracted()
{
    std::map<QString, QByteArray> files;
    QDirIterator it(outputPath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files[QDir(outputPath()).relativeFilePath(file.fileName())] = file.readAll();
    }
    return files;
}

// An empty output folder and nothing of an earlier run left to write out.
void clean()
{
    QDir(outputPath()).removeRecursively();
    ::sync();
}

void extract(benchmark::State& state, bool (*run)())
{
    for (auto _ : state) {
        state.PauseTiming();
        clean();
        state.ResumeTiming();
        if (!run())
            state.SkipWithError("extraction failed");
    }
    state.counters["entries"] = setting("TF_BENCH_ZIP_ENTRIES", 32768);
}

// The three extractions must write the same files, or the times compare different work.
bool sameOutputs()
{
    std::map<QString, QByteArray> outputs[3];
    bool (*runs[3])() = { extractWithUnzip, extractWithZipReader, extractWithUnZipFile };
    for (int i = 0; i < 3; ++i) {
        clean();
        if (!runs[i]())
            return false;
        outputs[i] = extracted();
    }
    clean();
    return outputs[0].size() == size_t(setting("TF_BENCH_ZIP_ENTRIES", 32768)) && outputs[0] == outputs[1]
        && outputs[0] == outputs[2];
}

// Prints, after the usual table, ours over unzip's wall time.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A filtered run that left out unzip or one of ours has no ratio to show.
        if (m_times.count("unzip") == 0)
            return;
        std::printf("\nours / unzip -q, wall time (lower is better)\n");
        for (const char* ours : { "ZipReader", "UnZipFile" }) {
            if (m_times.count(ours) != 0)
                std::printf("  %-10s %5.2f\n", ours, m_times[ours] / m_times["unzip"]);
        }
    }

private:
    std::map<std::string, double> m_times;
};

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) { }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The extractions' log lines would time the terminal; a release
    // build's logging goes to a file at most.
    qInstallMessageHandler(discardMessages);
    folder = std::make_unique<QTemporaryDir>(); // on a disk, not tmpfs: set TMPDIR where needed
    makeArchive();
    if (!sameOutputs()) {
        std::fprintf(stderr, "The extractions differ: nothing timed\n");
        return 1;
    }
    benchmark::RegisterBenchmark("unzip", [](benchmark::State& s) { extract(s, extractWithUnzip); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("ZipReader", [](benchmark::State& s) { extract(s, extractWithZipReader); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("UnZipFile", [](benchmark::State& s) { extract(s, extractWithUnZipFile); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    folder.reset();
    return 0;
}
