// The engine's tile package provider beside this project's own geoservices
// reader: every entry of a stored package made with the zip tool reads the
// same through both; a deflated one, which the geoservices reader reads,
// the engine refuses whole, as tile packages store their entries. Only this
// test links the two.

#include "packages/ZipPackage.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/tiles/Tile_cache_stream_provider.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parent folders are made first, because QFile does not create them. ASSERT_TRUE needs a function
// returning void, and on failure it leaves only this helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The i / 253 term shifts the values by one every 253 bytes. Without it the data would repeat
// every 256 bytes, and a read displaced by 256 would look right. With seed 7, byte 253 is (1771 +
// 1) % 256 = 236, not 235.
QByteArray pattern(int size, int seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * seed + i / 253) % 256);
    return data;
}

// Runs inside the folder so that entry names start with "Layers/". The archive path must be
// absolute, since it would otherwise be taken relative to that folder. A tool that does not start,
// runs past 60 seconds or exits with a non-zero code gives false. Option -0 stores entries and -9
// compresses them.
bool zip(const QString& folder, const QString& archive, bool stored)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("zip"),
        { QStringLiteral("-q"), QStringLiteral("-r"), stored ? QStringLiteral("-0") : QStringLiteral("-9"), archive,
            QStringLiteral("Layers") });
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Names come from a separate tool, so neither reader decides which entries are compared. "-Z1"
// prints one name per line, folders included.
QStringList listing(const QString& archive)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), { QStringLiteral("-Z1"), archive });
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// The parameter is true for a stored archive and false for a deflated one.
class EngineTilePackageTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(EngineTilePackageTest, EveryEntryReadsTheSameThroughBothReaders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tree = dir.filePath(QStringLiteral("tree"));
    writeFile(tree + QStringLiteral("/Layers/conf.xml"), "<CacheInfo><TileCacheInfo></TileCacheInfo></CacheInfo>");
    // At 70000 bytes this entry is longer than 64 KiB, so it also covers reads past that size.
    writeFile(tree + QStringLiteral("/Layers/_alllayers/L03/R0100C0080.bundle"), pattern(70000, 7));
    writeFile(tree + QStringLiteral("/Layers/mapserver.json"), "{\"name\":\"both\"}");
    writeFile(tree + QStringLiteral("/Layers/thumbnail.png"), pattern(3000, 13));
    const QString archive = dir.filePath(QStringLiteral("both.tpk"));
    ASSERT_TRUE(zip(tree, archive, GetParam()));

    ZipPackage ours;
    ASSERT_TRUE(ours.open(archive));
    // The deflated run ends in this branch. The geoservices reader must still return content,
    // while the engine must throw from its constructor; ADD_FAILURE is reached only if it does
    // not. An exception of another type is not caught here and fails the test too.
    if (!GetParam()) {
        EXPECT_FALSE(ours.readFile(QStringLiteral("Layers/mapserver.json")).isEmpty());
        try {
            Vexa_runtimecore::Map_renderer::Tile_cache_stream_provider refused(archive.toStdString());
            ADD_FAILURE() << "a deflated package was opened";
        } catch (const Vexa_runtimecore::Common::Internal_error_exception& error) {
            EXPECT_EQ(error.message(), "Failed to open file. May not be a valid tile package.");
        }
        return;
    }
    Vexa_runtimecore::Map_renderer::Tile_cache_stream_provider engine(archive.toStdString());
    ASSERT_TRUE(engine.is_package());
    int files = 0;
    for (const QString& name : listing(archive)) {
        if (name.endsWith(QLatin1Char('/')))
            continue;
        ASSERT_TRUE(name.startsWith(QStringLiteral("Layers/"))) << name.toStdString();
        std::vector<std::uint8_t> bytes;
        // The engine takes names relative to "Layers/", hence the cut of seven characters:
        // "Layers/conf.xml" becomes "conf.xml". The other reader takes the full entry name.
        ASSERT_TRUE(engine.read_all(bytes, name.mid(7).toStdString())) << name.toStdString();
        const QByteArray expected = ours.readFile(name);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), expected)
            << name.toStdString();
        // Two empty results would compare as equal, so the content has to be present as well.
        EXPECT_FALSE(expected.isEmpty());
        ++files;
    }
    // Guards against a listing that is empty or incomplete, where the loop would pass without
    // comparing all four files written above.
    EXPECT_EQ(files, 4);
}

INSTANTIATE_TEST_SUITE_P(StoredAndDeflated, EngineTilePackageTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Stored" : "Deflated"; });
