// Registering a folder of tile packages (the engine's start with a folder
// record), with a fresh cache folder and with the ids of an earlier run; then
// tiles per second through the fetcher's package replies beside reading the
// same tiles from the package directly (the floor of the tile-package
// benchmark).
#include "PackageBuilder.h"
#include "engines/TerrixGeoTileFetcher.h"
#include "engines/TerrixGeoTiledMappingManagerEngine.h"
#include "packages/TilePackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtLocation/private/qgeotiledmapreply_p.h>
#include <QtLocation/private/qgeotilespec_p.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// The rows and columns run from 0 to 63, so the level holds 64 × 64 = 4096 tiles of 6600 bytes,
// about 27 MB of tile data.
constexpr int TileLevel = 6;
constexpr int TileSpan = 64;
constexpr int TileBytes = 6600;

// The test data for all benchmarks here, in a temporary folder that is removed with the fixture.
// It is read only after construction, so the benchmarks can run in any order or alone.
struct Fixture
{
    QTemporaryDir dir;
    QString packagesFolder;
    QString tilesPackage;

    Fixture()
    {
        PackageBuilder one;
        one.levels = { 0, 1, 2 };
        one.addTile(0, 0, 0, PackageBuilder::fakeTileBytes(0, 0, 0));
        one.writeFolder(dir.filePath(QStringLiteral("one")));
        const QString zip = dir.filePath(QStringLiteral("one.tpk"));
        PackageBuilder::zipFolder(dir.filePath(QStringLiteral("one")), zip, false, false);
        packagesFolder = dir.filePath(QStringLiteral("packages"));
        QDir().mkpath(packagesFolder);
        // Copying one small zip keeps the setup short. The names are padded to four digits, so 7
        // becomes "0007.tpk". A copy that fails shows up as a count other than 1000 in
        // BM_RegisterPackageFolder.
        for (int i = 0; i < 1000; ++i)
            QFile::copy(zip, QStringLiteral("%1/%2.tpk").arg(packagesFolder).arg(i, 4, 10, QLatin1Char('0')));

        PackageBuilder tiles;
        tiles.levels = { TileLevel };
        // Only the PNG signature is real, the rest is filler: these tiles can be read and measured
        // but not decoded. The signature replaces eight bytes with eight, so the size stays at
        // TileBytes, which BM_FetcherPackageTiles checks.
        QByteArray tile(TileBytes, 'x');
        tile.replace(0, 8, QByteArrayLiteral("\x89PNG\r\n\x1a\n"));
        for (int row = 0; row < TileSpan; ++row)
            for (int column = 0; column < TileSpan; ++column)
                tiles.addTile(TileLevel, row, column, tile);
        tilesPackage = dir.filePath(QStringLiteral("tiles"));
        tiles.writeFolder(tilesPackage);
    }

    // Built on the first call and kept until exit. The benchmarks call it ahead of their timed
    // loops, so writing the packages is not measured.
    static Fixture& instance()
    {
        static Fixture fixture;
        return fixture;
    }
};

std::unique_ptr<TerrixGeoTiledMappingManagerEngine> makeEngine(const QString& cacheFolder, const QVariantList& records)
{
    QGeoServiceProvider::Error error = QGeoServiceProvider::NoError;
    QString errorString;
    return std::make_unique<TerrixGeoTiledMappingManagerEngine>(
        QVariantMap { { QStringLiteral("Terrix.mapping.mapTypes.append"), false },
            { QStringLiteral("Terrix.mapping.cache.path"), cacheFolder },
            { QStringLiteral("Terrix.mapping.mapTypes.mapSources"), records } },
        &error, &errorString);
}

// Arg 0: a fresh cache folder each time (every id is new); 1: the ids of the
// first run are in "cacheinfo.json".
void BM_RegisterPackageFolder(benchmark::State& state)
{
    Fixture& fixture = Fixture::instance();
    const QVariantList records { QVariantMap {
        { QStringLiteral("url"), QUrl::fromLocalFile(fixture.packagesFolder).toString() } } };
    // This folder is new each time the library calls the function. With argument 1 the first
    // iteration therefore still starts on an empty "kept" folder, and the later ones find what it
    // left there.
    QTemporaryDir caches;
    int run = 0;
    for (auto _ : state) {
        const QString cache = caches.filePath(state.range(0) ? QStringLiteral("kept") : QString::number(run++));
        // The engine is both built and destroyed within the iteration, so the time covers both.
        // The sources are counted straight after construction, with no event loop in between.
        const auto engine = makeEngine(cache, records);
        if (engine->mapSources().size() != 1000)
            state.SkipWithError("not every package was registered");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_FetcherPackageTiles(benchmark::State& state)
{
    Fixture& fixture = Fixture::instance();
    QTemporaryDir cache;
    // The mapId given here has to equal the map id in the tile specs below, which is how a request
    // names this package.
    const auto engine = makeEngine(cache.path(),
        { QVariantMap { { QStringLiteral("url"), QUrl::fromLocalFile(fixture.tilesPackage).toString() },
            { QStringLiteral("mapId"), 1 } } });
    int next = 0;
    for (auto _ : state) {
        // The spec takes x before y: the column changes fastest and the row moves on after 64
        // tiles. For next = 130 that is column 2, row 2; at 4096 it starts again at 0, 0.
        std::unique_ptr<QGeoTiledMapReply> reply(engine->fetcher()->getTileImage(
            QGeoTileSpec(QStringLiteral("Makerloft"), 1, TileLevel, next % TileSpan, next / TileSpan % TileSpan)));
        QEventLoop loop;
        QObject::connect(reply.get(), &QGeoTiledMapReply::finished, &loop, &QEventLoop::quit);
        // A reply may already be finished when it is returned. Its signal would then never reach
        // the loop, and exec() would wait forever.
        if (!reply->isFinished())
            loop.exec();
        if (reply->mapImageData().size() != TileBytes)
            state.SkipWithError("wrong tile");
        ++next;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PackageReadTile(benchmark::State& state)
{
    TilePackage package;
    if (!package.open(Fixture::instance().tilesPackage)) {
        state.SkipWithError("package did not open");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        // The same tiles in the same order as in BM_FetcherPackageTiles, but readTile takes the
        // row before the column.
        benchmark::DoNotOptimize(package.readTile(TileLevel, next / TileSpan % TileSpan, next % TileSpan));
        ++next;
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_RegisterPackageFolder)->Arg(0)->Arg(1)->ArgName("keptIds")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetcherPackageTiles);
BENCHMARK(BM_PackageReadTile);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
