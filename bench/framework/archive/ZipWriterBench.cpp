// ZipWriter adding a folder of files one call each, beside Info-ZIP's
// "zip -r" on the same folder: throughput of the source bytes.
//
// Size: TF_BENCH_ZIP_MB (default 100), written as files of 1 MB of words,
// which compress about as text does.

#include "archive/ZipWriter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

namespace {

// Fills a temporary directory with generated text once, then times two ways of archiving it.
// makeSources writes the inputs into a subfolder that both benchmarks read, and each puts its
// archive beside that subfolder, so no archive becomes an input. This pointer is their shared
// state: main sets it before makeSources and the benchmarks, which dereference it unchecked.
std::unique_ptr<QTemporaryDir> folder;

int megabytes()
{
    const QByteArray value = qgetenv("TF_BENCH_ZIP_MB");
    return value.isEmpty() ? 100 : value.toInt();
}

QString sourceFolder()
{
    return folder->filePath(QStringLiteral("source"));
}

void makeSources()
{
    QDir().mkpath(sourceFolder());
    // The fixed seed gives the same files on every run.
    QRandomGenerator random(7);
    const QList<QByteArray> words { "survey", "tree", "height", "river", "north", "field", "value", "12.5", "photo" };
    for (int i = 0; i < megabytes(); ++i) {
        QByteArray bytes;
        // The last word can overshoot: 1048575 bytes plus "survey" and a space make 1048582,
        // within the 16 spare bytes.
        bytes.reserve(1024 * 1024 + 16);
        while (bytes.size() < 1024 * 1024)
            bytes += words.at(int(random.bounded(words.size()))) + ' ';
        // Cuts the overshoot, since the byte totals count exactly 1 MiB a file.
        bytes.resize(1024 * 1024);
        QFile file(QDir(sourceFolder()).filePath(QStringLiteral("part%1.txt").arg(i, 4, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
}

void BM_ZipWriter(benchmark::State& state)
{
    const QString archive = folder->filePath(QStringLiteral("writer.zip"));
    const QStringList names = QDir(sourceFolder()).entryList(QDir::Files, QDir::Name);
    for (auto _ : state) {
        QFile::remove(archive);
        ZipWriter writer;
        writer.setPath(archive);
        for (const QString& name : names) {
            if (!writer.addFile(QDir(sourceFolder()).filePath(name), QStringLiteral("source/") + name))
                state.SkipWithError("addFile failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(megabytes()) * 1024 * 1024);
}

void BM_ZipCommand(benchmark::State& state)
{
    const QString archive = folder->filePath(QStringLiteral("command.zip"));
    for (auto _ : state) {
        // zip updates an archive that already exists, so the old one must go for each run to start
        // from nothing.
        QFile::remove(archive);
        QProcess zip;
        // Lets the relative "source" resolve and gives entries the same source/ prefix as in
        // BM_ZipWriter.
        zip.setWorkingDirectory(folder->path());
        zip.start(
            QStringLiteral("zip"), { QStringLiteral("-r"), QStringLiteral("-q"), archive, QStringLiteral("source") });
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            state.SkipWithError("zip failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(megabytes()) * 1024 * 1024);
}

} // namespace

BENCHMARK(BM_ZipWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    folder = std::make_unique<QTemporaryDir>();
    makeSources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Deletes the directory while the application object still exists; a global would otherwise
    // outlive main.
    folder.reset();
    return 0;
}
