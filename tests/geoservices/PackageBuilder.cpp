#include "PackageBuilder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>

namespace {
constexpr int BundleHeaderSize = 60;

bool writeBytes(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QString tileKey(int level, int row, int column)
{
    return QStringLiteral("%1/%2/%3").arg(level).arg(row).arg(column);
}

bool runPython(const QString& script, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(TF_PYTHON3), QStringList { QStringLiteral("-c"), script } + arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
} // namespace

QString PackageBuilder::bundleName(int level, int row, int column)
{
    return QStringLiteral("L%1/R%2C%3")
        .arg(level, 2, 10, QLatin1Char('0'))
        .arg(row & ~127, 4, 16, QLatin1Char('0'))
        .arg(column & ~127, 4, 16, QLatin1Char('0'));
}

QByteArray PackageBuilder::fakeTileBytes(int level, int row, int column)
{
    QByteArray data = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
    data += tileKey(level, row, column).toLatin1();
    // Lengths differ from tile to tile, so a wrong offset shows.
    data += QByteArray(17 * ((level + row + column) % 11), char('a' + column % 26));
    return data;
}

qint64 PackageBuilder::writtenOffset(int level, int row, int column) const
{
    return m_offsets.value(tileKey(level, row, column), -1);
}

bool PackageBuilder::writeFolder(const QString& folder)
{
    auto& offsets = m_offsets;
    offsets.clear();
    const QString layer = folder + QStringLiteral("/v101/") + mapName;

    QString lods;
    for (int level : levels)
        lods += QStringLiteral("<LODInfo><LevelID>%1</LevelID><Scale>1</Scale></LODInfo>").arg(level);
    const QString wkidElement = wkid.isEmpty() ? QString() : QStringLiteral("<WKID>%1</WKID>").arg(wkid);
    const QString conf = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CacheInfo><TileCacheInfo><SpatialReference>%1"
        "<WKT>PROJCS[\"test\"]</WKT></SpatialReference><TileCols>%2</TileCols><TileRows>%2</TileRows>"
        "<LODInfos>%3</LODInfos></TileCacheInfo><TileImageInfo><CacheTileFormat>PNG</CacheTileFormat></TileImageInfo>"
        "<CacheStorageInfo><StorageFormat>vexaMapCacheStorageModeCompact</StorageFormat>"
        "<PacketSize>%4</PacketSize></CacheStorageInfo></CacheInfo>\n")
                             .arg(wkidElement)
                             .arg(tileSize)
                             .arg(lods)
                             .arg(packetSize);
    if (!writeBytes(layer + QStringLiteral("/conf.xml"), conf.toUtf8()))
        return false;
    if (!itemInfoXml.isEmpty() && !writeBytes(folder + QStringLiteral("/vexainfo/iteminfo.xml"), itemInfoXml.toUtf8()))
        return false;
    if (!mapServer.isEmpty()
        && !writeBytes(folder + QStringLiteral("/servicedescriptions/mapserver/mapserver.json"),
            QJsonDocument(QJsonObject::fromVariantMap(mapServer)).toJson()))
        return false;

    // Tiles grouped by bundle; each bundle starts with a header whose first
    // four bytes are zero, so unset index entries (offset 0) read length 0.
    QMap<QString, QList<Tile>> bundles;
    for (const Tile& tile : tiles)
        bundles[bundleName(tile.level, tile.row, tile.column)].append(tile);
    const int entries = 128 * 128;
    for (auto it = bundles.cbegin(); it != bundles.cend(); ++it) {
        QByteArray bundle(BundleHeaderSize, '\0');
        QByteArray index(16 + 5 * entries + 16, '\0');
        for (const Tile& tile : it.value()) {
            const qint64 offset = bundle.size();
            const int entry = (tile.column & 127) * 128 + (tile.row & 127);
            for (int i = 0; i < 5; ++i)
                index[16 + 5 * entry + i] = char((offset >> (8 * i)) & 0xff);
            uchar prefix[4];
            qToLittleEndian<quint32>(quint32(tile.lengthPrefix >= 0 ? tile.lengthPrefix : tile.data.size()), prefix);
            bundle.append(reinterpret_cast<const char*>(prefix), 4);
            bundle.append(tile.data);
            offsets.insert(tileKey(tile.level, tile.row, tile.column), offset);
        }
        if (shortIndexes.contains(it.key()))
            index.chop(1);
        const QString base = layer + QStringLiteral("/_alllayers/") + it.key();
        if (!writeBytes(base + QStringLiteral(".bundle"), bundle)
            || !writeBytes(base + QStringLiteral(".bundlx"), index))
            return false;
    }
    return true;
}

bool PackageBuilder::zipFolder(const QString& folder, const QString& zipPath, bool deflated, bool mixedCase)
{
    const QString script = QStringLiteral(R"PY(
import os, sys, zipfile
folder, target, mode, mixed = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1"
compression = zipfile.ZIP_DEFLATED if mode == "deflated" else zipfile.ZIP_STORED
swaps = [("v101", "V101"), ("_alllayers", "_AllLayers"), ("vexainfo", "VexaInfo"),
         (".bundle", ".Bundle"), (".bundlx", ".BUNDLX"), ("conf.xml", "Conf.XML")]
with zipfile.ZipFile(target, "w", compression) as archive:
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            entry = os.path.relpath(path, folder).replace(os.sep, "/")
            if mixed:
                for old, new in swaps:
                    entry = entry.replace(old, new)
            archive.write(path, entry)
)PY");
    return runPython(script,
        { folder, zipPath, deflated ? QStringLiteral("deflated") : QStringLiteral("stored"),
            mixedCase ? QStringLiteral("1") : QStringLiteral("0") });
}

bool PackageBuilder::writeZip(const QString& zipPath, const QMap<QString, QByteArray>& entries, bool deflated)
{
    // Entries travel as files of a scratch folder beside the archive.
    const QString scratch = zipPath + QStringLiteral(".entries");
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!writeBytes(scratch + QLatin1Char('/') + it.key(), it.value()))
            return false;
    }
    const bool ok = zipFolder(scratch, zipPath, deflated, false);
    QDir(scratch).removeRecursively();
    return ok;
}
