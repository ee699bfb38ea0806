// Tiles per second from one bundle of more than 100 MB, as a folder, a stored
// zip and a deflated zip, read in offset order and in random order; beside
// the floor of plain pread calls at the same offsets and of "unzip -p" of the
// same bundle entry. Then milliseconds per oversampled tile.
#include "PackageBuilder.h"
#include "packages/TilePackage.h"
#include "replies/TilePackageGeoTiledMapReply.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {
constexpr int Level = 10;
// Rows and columns 0 to 127 all fall into the one bundle that starts at row 0, column 0, which
// BM_Pread and BM_UnzipEntry open by name.
constexpr int Span = 128;
constexpr int TileBytes = 6600; // 16384 tiles × 6.6 kB ≈ 108 MB

struct Fixture
{
    QTemporaryDir dir;
    QString folder;
    QString storedZip;
    QString deflatedZip;
    QString oversampleFolder;
    std::vector<std::pair<int, int>> sequential; // (row, column) in offset order
    // The same tiles, each once, in an order that defeats read-ahead.
    std::vector<std::pair<int, int>> shuffled;
    // Entry i belongs to sequential[i]. Each offset points at the tile's length prefix, not at its
    // first data byte.
    std::vector<qint64> offsets; // of the sequential tiles

    Fixture()
    {
        PackageBuilder builder;
        builder.levels = { Level };
        // The fixed seed gives the same tile bytes and the same shuffled order in every run.
        // Random bytes leave deflate almost nothing to save, much like real PNG data.
        std::mt19937 random(7);
        QByteArray tile(TileBytes, Qt::Uninitialized);
        // The column is the outer loop, since offset order runs down the rows of one column before
        // the next begins. Entry 130 of sequential is thus row 2, column 1.
        for (int column = 0; column < Span; ++column) {
            for (int row = 0; row < Span; ++row) {
                for (char& byte : tile)
                    byte = char(random());
                tile.replace(0, 8, QByteArrayLiteral("\x89PNG\r\n\x1a\n"));
                builder.addTile(Level, row, column, tile);
                sequential.emplace_back(row, column);
            }
        }
        folder = dir.filePath(QStringLiteral("Big"));
        builder.writeFolder(folder);
        // The offsets are known only once writeFolder has laid out the bundle, so this has to
        // follow it.
        for (const auto& [row, column] : sequential)
            offsets.push_back(builder.writtenOffset(Level, row, column));
        storedZip = dir.filePath(QStringLiteral("Stored.tpk"));
        deflatedZip = dir.filePath(QStringLiteral("Deflated.tpk"));
        // The first flag chooses between a stored and a deflated archive; both hold the same
        // folder.
        PackageBuilder::zipFolder(folder, storedZip, false, false);
        PackageBuilder::zipFolder(folder, deflatedZip, true, false);
        shuffled = sequential;
        std::shuffle(shuffled.begin(), shuffled.end(), random);

        // Oversampling: one real image on level 0, asked for on level 8.
        PackageBuilder small;
        // Level 8 is declared but gets no tile, so a request there can only be met from the image
        // on level 0. That image must be a real PNG, because it has to be decoded.
        small.levels = { 0, 8 };
        QImage image(256, 256, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        small.addTile(0, 0, 0, png);
        oversampleFolder = dir.filePath(QStringLiteral("Small"));
        small.writeFolder(oversampleFolder);
    }

    // The first benchmark to call this pays for building everything, even when a filter selects
    // only one. The calls come before the timed loops.
    static Fixture& instance()
    {
        static Fixture fixture;
        return fixture;
    }
};

// The body shared by the three package forms. The package is opened once before the loop, so the
// figures are for reading tiles from an open package.
void readTiles(benchmark::State& state, const QString& path, bool randomOrder)
{
    Fixture& fixture = Fixture::instance();
    TilePackage package;
    if (!package.open(path)) {
        state.SkipWithError("package did not open");
        return;
    }
    const auto& order = randomOrder ? fixture.shuffled : fixture.sequential;
    size_t next = 0;
    for (auto _ : state) {
        const auto& [row, column] = order[next];
        benchmark::DoNotOptimize(package.readTile(Level, row, column));
        // Wraps after the last tile, from 16383 to 0. Longer runs read the same tiles again, by
        // then probably from the page cache.
        next = (next + 1) % order.size();
    }
    state.SetItemsProcessed(state.iterations());
    // Counts tile data only, without the length prefixes, so that it compares directly with
    // BM_Pread.
    state.SetBytesProcessed(state.iterations() * TileBytes);
}

void BM_Folder(benchmark::State& state)
{
    readTiles(state, Fixture::instance().folder, state.range(0));
}

void BM_StoredZip(benchmark::State& state)
{
    readTiles(state, Fixture::instance().storedZip, state.range(0));
}

void BM_DeflatedZip(benchmark::State& state)
{
    readTiles(state, Fixture::instance().deflatedZip, state.range(0));
}

// The floor: the same length-prefix and data reads as plain pread calls.
void BM_Pread(benchmark::State& state)
{
    Fixture& fixture = Fixture::instance();
    const QByteArray bundle = QFile::encodeName(fixture.folder + QStringLiteral("/v101/Layers/_alllayers/")
                                                + PackageBuilder::bundleName(Level, 0, 0) + QStringLiteral(".bundle"));
    const int fd = ::open(bundle.constData(), O_RDONLY);
    // A copy, because shuffling in place would spoil the offset order kept in the fixture for
    // later runs.
    std::vector<qint64> offsets = fixture.offsets;
    if (state.range(0))
        std::shuffle(offsets.begin(), offsets.end(), std::mt19937(7));
    std::vector<char> data(TileBytes);
    size_t next = 0;
    for (auto _ : state) {
        uchar prefix[4];
        ::pread(fd, prefix, 4, offsets[next]);
        // The prefix is a little-endian 32-bit length and the data starts four bytes after it.
        // Each tile here is 6600 bytes long, which is exactly what the buffer holds.
        const qint32 length = qFromLittleEndian<qint32>(prefix);
        benchmark::DoNotOptimize(::pread(fd, data.data(), size_t(length), offsets[next] + 4));
        next = (next + 1) % offsets.size();
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * TileBytes);
}

// The archive floor: "unzip -p" of the whole bundle entry, as tiles per second.
void BM_UnzipEntry(benchmark::State& state)
{
    Fixture& fixture = Fixture::instance();
    const QString archive = state.range(0) ? fixture.deflatedZip : fixture.storedZip;
    const QString entry
        = QStringLiteral("v101/Layers/_alllayers/") + PackageBuilder::bundleName(Level, 0, 0) + QStringLiteral(".bundle");
    // An iteration is a whole unzip process, so its start is part of the time. The output goes to
    // the null device, which spares this process from reading 108 MB through a pipe.
    for (auto _ : state) {
        QProcess unzip;
        unzip.setStandardOutputFile(QProcess::nullDevice());
        unzip.start(QStringLiteral("unzip"), { QStringLiteral("-p"), archive, entry });
        unzip.waitForFinished(-1);
    }
    // One iteration extracts the entire bundle, which counts as 128 × 128 = 16384 tiles.
    state.SetItemsProcessed(state.iterations() * Span * Span);
}

void BM_OversampledTile(benchmark::State& state)
{
    TilePackage package;
    package.open(Fixture::instance().oversampleFolder);
    // The same tile is asked for each time. On level 8 the indices run from 0 to 255, so 77 and
    // 129 are both in range.
    for (auto _ : state)
        benchmark::DoNotOptimize(TilePackageGeoTiledMapReply::oversampledTile(package, 8, 77, 129));
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_Folder)->Arg(0)->Arg(1)->ArgName("random");
BENCHMARK(BM_StoredZip)->Arg(0)->Arg(1)->ArgName("random");
BENCHMARK(BM_DeflatedZip)->Arg(0)->Arg(1)->ArgName("random");
BENCHMARK(BM_Pread)->Arg(0)->Arg(1)->ArgName("random");
BENCHMARK(BM_UnzipEntry)->Arg(0)->Arg(1)->ArgName("deflated")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OversampledTile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
