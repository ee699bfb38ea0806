/*
 * Reads single map tiles from a package that is either a folder on disk or a zip archive, with
 * rootItem, readData and readBundle hiding the difference. A successful open() comes first: it
 * gathers metadata, uses the map name found there to locate the configuration, and accepts the
 * package only after checking both. A tile request then runs down from readTile through tileLength
 * and tileOffset to openBundle, so the index yields an offset, the offset a length prefix, and the
 * image bytes follow the prefix. The open bundle is state shared by these calls and is replaced
 * when a tile of another bundle is requested.
 */
#include "packages/TilePackage.h"

#include "support/Utility.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QtEndian>

#include <cstring>

namespace {
const QString ItemInfoName = QStringLiteral("vexainfo/iteminfo.xml");
const QString MapServerName = QStringLiteral("servicedescriptions/mapserver/mapserver.json");
const QString DefaultMapName = QStringLiteral("Layers");
// Size of the block before the index entries. indexSize() counts it twice because a block of the
// same size also follows them.
constexpr int IndexHeaderSize = 16;
constexpr int IndexEntrySize = 5;
// Must stay a power of two, because openBundle rounds rows and columns down with a bit mask.
constexpr int BundleSpan = 128; // rows and columns of one bundle
constexpr int LengthPrefixSize = 4;

// A map name is one folder under "v101": anything that could step outside it
// is refused, so that a package never makes us read files beside it.
bool isSafeMapName(const QString& name)
{
    // Two dots are refused anywhere in the name, so "city..north" fails just as ".." does, while
    // "Layers" passes.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String(".."));
}

// Follows a chain of child names. A missing step yields a null element whose children are null
// too, so callers get an empty text() instead of having to check each step.
QDomElement childElement(const QDomElement& parent, const QStringList& path)
{
    QDomElement element = parent;
    for (const QString& name : path)
        element = element.firstChildElement(name);
    return element;
}
} // namespace

TilePackage::TilePackage(bool debug, QObject* parent)
    : QObject(parent)
    , m_debug(debug)
    , m_zip(debug)
{ }

TilePackage::~TilePackage()
{
    // The bundle goes first, since in an archive it is the current entry of m_zip and is closed
    // through it.
    closeBundle();
    m_zip.close();
}

// Returns true at once when the same path is already open, without reading the disk again. Any
// other path discards the current package first, so a failed call leaves none open.
bool TilePackage::open(const QString& path)
{
    if (!m_packagePath.isEmpty() && path == m_packagePath)
        return true;

    // isOpen() looks at this path alone. It stays empty until every check has passed and is set as
    // the last step.
    m_packagePath.clear();
    // Has to run before m_archive is reassigned below: closeBundle uses that flag to decide
    // whether the old bundle lives in m_zip or in m_bundleFile.
    closeBundle();
    m_zip.close();
    // Nothing of a previous package may show through the new one's metadata.
    m_extent = QGeoRectangle();
    m_wkid = -1;
    m_wkt.clear();
    m_tileWidth = m_tileHeight = -1;
    m_packetSize = -1;
    m_lowestLevel = 9999;
    m_highestLevel = -1;

    m_packageFileInfo = QFileInfo(path);
    if (m_packageFileInfo.isDir()) {
        m_archive = false;
        m_rootPath = path;
    } else if (!m_packageFileInfo.isFile()) {
        qWarning() << Q_FUNC_INFO << "Not a file:" << path;
        return false;
    } else {
        if (!m_zip.open(path))
            qWarning() << Q_FUNC_INFO << "Unable to open package:" << path;
        m_archive = true;
        m_rootPath.clear();
    }

    // Comes before the configuration because it supplies m_mapName, from which the layer folder is
    // built. Its result is not needed: missing metadata does not make a package unusable, and the
    // map name falls back to a default.
    readMetaData();
    if (!isSafeMapName(m_mapName)) {
        qWarning() << Q_FUNC_INFO << "Invalid map name:" << m_mapName;
        m_zip.close();
        return false;
    }
    m_layerPath = rootItem(QStringLiteral("v101/") + m_mapName);

    if (!readConfiguration()) {
        qWarning() << Q_FUNC_INFO << "Unable to read configuration:" << m_layerPath;
        m_zip.close();
        return false;
    }
    // A missing PacketSize element reads as 0 and is refused here too.
    if (m_packetSize != SupportedPacketSize) {
        qWarning() << Q_FUNC_INFO << "Unsupported packet size:" << m_packetSize << path;
        m_zip.close();
        return false;
    }
    // Oversampling walks down the levels one by one: a package cannot be
    // allowed to declare millions of them.
    if (m_highestLevel >= 0 && (m_lowestLevel < 0 || m_highestLevel > MaximumLevel)) {
        qWarning() << Q_FUNC_INFO << "Levels out of range:" << m_lowestLevel << "to" << m_highestLevel << path;
        m_zip.close();
        return false;
    }

    m_packagePath = path;
    if (m_debug) {
        qDebug() << Q_FUNC_INFO << "storageFormat:" << m_storageFormat;
        qDebug() << Q_FUNC_INFO << "tileFormat:" << m_tileFormat;
        qDebug() << Q_FUNC_INFO << "packetSize:" << m_packetSize;
    }
    return true;
}

QString TilePackage::rootItem(const QString& name) const
{
    // With the root "/maps/city", "v101/Layers" becomes "/maps/city/v101/Layers"; in an archive it
    // stays "v101/Layers".
    return m_rootPath.isEmpty() ? name : m_rootPath + QLatin1Char('/') + name;
}

QString TilePackage::layerItem(const QString& name) const
{
    return m_layerPath + QLatin1Char('/') + name;
}

qint64 TilePackage::indexSize() const
{
    // Widened before squaring, so that the product is computed in 64 bits.
    const qint64 packetSize = m_packetSize;
    // For a packet size of 128 this is 5 * 128 * 128 + 2 * 16 = 81952 bytes.
    return IndexEntrySize * packetSize * packetSize + 2 * IndexHeaderSize;
}

// Forgets the open bundle in whichever form it is held. The level and the row and column bases are
// left as they are: they count only while m_bundlePath is not empty.
void TilePackage::closeBundle()
{
    if (m_archive)
        m_zip.closeCurrentFile();
    else
        m_bundleFile.close();
    m_bundlePath.clear();
    m_bundleIndex.clear();
    m_inflatedBundle.clear();
    m_bundleInflated = false;
    m_bundleSize = -1;
}

// Reads the current entry of the archive, a compressed bundle, whole.
bool TilePackage::inflateBundle(const QString& bundlePath)
{
    // This is the size after inflation, known before anything is unpacked, so the limit is applied
    // ahead of the allocation.
    const qint64 size = m_zip.currentFileSize();
    if (size < 0 || size > m_inflatedBundleLimit) {
        qWarning() << Q_FUNC_INFO << "Compressed bundle too large to read:" << bundlePath << size << "bytes, limit"
                   << m_inflatedBundleLimit;
        return false;
    }
    m_inflatedBundle = size > 0 ? m_zip.readCurrentFile(int(size)) : QByteArray();
    m_zip.closeCurrentFile();
    // readCurrentFile cuts its result to the bytes it really got, so a failed or short inflation
    // shows up as a size mismatch.
    if (m_inflatedBundle.size() != size) {
        qCritical() << Q_FUNC_INFO << "Error inflating bundle:" << bundlePath;
        m_inflatedBundle.clear();
        return false;
    }
    m_bundleInflated = true;
    return true;
}

// Bytes read at the offset of the open bundle, or -1.
qint64 TilePackage::readBundle(qint64 offset, char* data, qint64 size)
{
    // Tested before m_archive, which is also true for an inflated bundle; by then the zip entry is
    // closed and only the memory copy can be read.
    if (m_bundleInflated) {
        if (offset < 0 || offset > m_inflatedBundle.size())
            return -1;
        // May deliver less than was asked: in a bundle of 100 bytes, 4 bytes wanted at offset 98
        // give 2. Callers must compare the count.
        const qint64 count = qMin(size, qint64(m_inflatedBundle.size()) - offset);
        memcpy(data, m_inflatedBundle.constData() + offset, size_t(count));
        return count;
    }
    if (m_archive) {
        if (!m_zip.seekCurrentFile(quint64(offset))) {
            qCritical() << Q_FUNC_INFO << "Package seek error:" << offset;
            return -1;
        }
        return m_zip.readCurrentFile(data, int(size));
    }
    if (!m_bundleFile.seek(offset)) {
        qCritical() << Q_FUNC_INFO << "Local seek error:" << offset;
        return -1;
    }
    return m_bundleFile.read(data, size);
}

// Merges the sources by priority: the JSON file beside the package, then the item info XML inside
// it, then the map server JSON. Later sources fill only the fields that are still empty, so the
// order of the steps decides which text wins.
bool TilePackage::readMetaData()
{
    const QVariantMap itemInfo = packageItemInfo();
    // Assigned even when the key is absent, which also clears the text left by a package opened
    // earlier. The filling steps below rely on that.
    m_title = itemInfo.value(QStringLiteral("title")).toString();
    m_description = itemInfo.value(QStringLiteral("description")).toString();
    m_accessInformation = itemInfo.value(QStringLiteral("accessInformation")).toString();

    readItemInfo();

    const QVariantMap serverInfo = mapServerInfo();
    const QVariantMap contents = serverInfo.value(QStringLiteral("contents")).toMap();
    const QVariantMap documentInfo = contents.value(QStringLiteral("documentInfo")).toMap();

    const QString mapNameKey = QStringLiteral("mapName");
    // A mapName inside "contents" takes precedence over one at the top level, even when it is
    // empty; the default name then applies.
    m_mapName = contents.contains(mapNameKey) ? contents.value(mapNameKey).toString()
                                              : serverInfo.value(mapNameKey).toString();
    if (m_mapName.isEmpty())
        m_mapName = DefaultMapName;

    if (m_title.isEmpty())
        m_title = documentInfo.value(QStringLiteral("Title")).toString();
    if (m_description.isEmpty())
        m_description = contents.value(QStringLiteral("description")).toString();
    if (m_accessInformation.isEmpty())
        m_accessInformation = contents.value(QStringLiteral("copyrightText")).toString();
    m_author = documentInfo.value(QStringLiteral("Author")).toString();
    m_comments = documentInfo.value(QStringLiteral("Comments")).toString();
    // Last resort, so that a package without any title still shows its file name.
    if (m_title.isEmpty())
        m_title = m_packageFileInfo.fileName();

    if (m_debug) {
        qDebug().noquote() << Q_FUNC_INFO << "\n\ttitle:" << m_title << "\n\tdescription:" << m_description
                           << "\n\tcopyrightText:" << m_accessInformation;
    }
    return true;
}

bool TilePackage::readItemInfo()
{
    const QString name = rootItem(ItemInfoName);
    const QDomDocument document = Utility::parseXml(readData(name));
    if (document.isNull()) {
        qWarning() << Q_FUNC_INFO << "Null XML content:" << name;
        return false;
    }
    const QDomElement root = document.firstChildElement(QStringLiteral("VEXA_ItemInformation"));
    // Keeps a value that the JSON file beside the package has already supplied.
    const auto fill = [&root](QString& member, const QString& element) {
        if (member.isEmpty())
            member = root.firstChildElement(element).text();
    };
    fill(m_title, QStringLiteral("title"));
    fill(m_description, QStringLiteral("description"));
    fill(m_accessInformation, QStringLiteral("accessinformation"));

    const QDomElement extent = root.firstChildElement(QStringLiteral("extent"));
    const auto number
        = [&extent](const char* name) { return extent.firstChildElement(QLatin1String(name)).text().toDouble(); };
    // The corners are top left and bottom right, each given as latitude (y) then longitude (x). A
    // missing element reads as 0.
    m_extent
        = QGeoRectangle(QGeoCoordinate(number("ymax"), number("xmin")), QGeoCoordinate(number("ymin"), number("xmax")));
    return true;
}

// Looks next to the package, not inside it: "city.tpk" is described by "city.iteminfo" in the same
// folder.
QVariantMap TilePackage::packageItemInfo() const
{
    const QString path = m_packageFileInfo.dir().filePath(m_packageFileInfo.baseName() + QStringLiteral(".iteminfo"));
    if (m_debug)
        qDebug() << Q_FUNC_INFO << path;
    return Utility::readJsonFile(path);
}

QVariantMap TilePackage::mapServerInfo()
{
    return readJson(rootItem(MapServerName));
}

QVariantMap TilePackage::readJson(const QString& name)
{
    return Utility::parseJson(readData(name, -1));
}

// A negative size asks for the whole item. In an archive this makes the item the current zip
// entry, which closes the one open before.
QByteArray TilePackage::readData(const QString& name, int size)
{
    if (m_archive)
        return m_zip.readFile(name, size);
    return Utility::readFile(name, size);
}

// Fills the geometry, level range and storage values that open() then judges; it returns false
// only when the XML is null. Absent numeric elements become 0, not an error.
bool TilePackage::readConfiguration()
{
    const QString path = layerItem(QStringLiteral("conf.xml"));
    const QDomDocument document = Utility::parseXml(readData(path));
    if (document.isNull()) {
        qWarning() << Q_FUNC_INFO << "Null XML content:" << path;
        return false;
    }
    const QDomElement cacheInfo = document.firstChildElement(QStringLiteral("CacheInfo"));
    const QDomElement tileCacheInfo = cacheInfo.firstChildElement(QStringLiteral("TileCacheInfo"));
    const QDomElement spatialReference = tileCacheInfo.firstChildElement(QStringLiteral("SpatialReference"));

    // Start values that any ordinary level replaces: LevelID 4, 5 and 6 give a range of 4 to 6.
    // Without LODInfo elements they remain, lowest above highest.
    m_lowestLevel = 9999;
    m_highestLevel = -1;
    m_wkid = spatialReference.firstChildElement(QStringLiteral("WKID")).text().toInt();
    m_wkt = spatialReference.firstChildElement(QStringLiteral("WKT")).text();
    m_tileWidth = tileCacheInfo.firstChildElement(QStringLiteral("TileCols")).text().toInt();
    m_tileHeight = tileCacheInfo.firstChildElement(QStringLiteral("TileRows")).text().toInt();

    const QDomElement lodInfos = tileCacheInfo.firstChildElement(QStringLiteral("LODInfos"));
    for (QDomElement lod = lodInfos.firstChildElement(QStringLiteral("LODInfo")); !lod.isNull();
         lod = lod.nextSiblingElement(QStringLiteral("LODInfo"))) {
        const int level = lod.firstChildElement(QStringLiteral("LevelID")).text().toInt();
        m_lowestLevel = qMin(m_lowestLevel, level);
        m_highestLevel = qMax(m_highestLevel, level);
    }

    m_tileFormat
        = childElement(cacheInfo, { QStringLiteral("TileImageInfo"), QStringLiteral("CacheTileFormat") }).text();
    const QDomElement storage = cacheInfo.firstChildElement(QStringLiteral("CacheStorageInfo"));
    m_storageFormat = storage.firstChildElement(QStringLiteral("StorageFormat")).text();
    m_packetSize = storage.firstChildElement(QStringLiteral("PacketSize")).text().toInt();
    return true;
}

// Makes the bundle holding this tile the open one and loads its index. The tile itself need not
// exist: an empty tile is only recognised later, by its length.
bool TilePackage::openBundle(int level, int row, int column)
{
    if (level < 0 || level > MaximumLevel || row < 0 || column < 0)
        return false;
    // Clears the low seven bits to get the first row of the bundle: row 200 gives 128, and column
    // 300 gives 256 in the next step.
    const int rowBase = row & ~(BundleSpan - 1);
    const int columnBase = column & ~(BundleSpan - 1);
    // Consecutive tiles mostly share a bundle: answer without building names.
    if (!m_bundlePath.isEmpty() && level == m_bundleLevel && rowBase == m_bundleRowBase
        && columnBase == m_bundleColumnBase)
        return true;
    // Level in decimal, bases in hexadecimal: level 3, row 200 and column 300 give
    // "_alllayers/L03/R0080C0100".
    const QString name = QStringLiteral("_alllayers/L%1/R%2C%3")
                             .arg(level, 2, 10, QLatin1Char('0'))
                             .arg(rowBase, 4, 16, QLatin1Char('0'))
                             .arg(columnBase, 4, 16, QLatin1Char('0'));
    const QString bundlePath = layerItem(name + QStringLiteral(".bundle"));
    if (!m_bundlePath.isEmpty() && bundlePath == m_bundlePath)
        return true;

    // The old bundle is dropped before the new one is tried, so after a failure no bundle counts
    // as open.
    closeBundle();
    if (m_packetSize != SupportedPacketSize)
        return false; // no configuration read: the index geometry is unknown

    const QString indexPath = layerItem(name + QStringLiteral(".bundlx"));
    // The index has to be read completely before the bundle is opened, because the archive has one
    // current entry and reading the index would close the bundle.
    const QByteArray index = readData(indexPath, int(indexSize()));
    // tileOffset picks bytes out of the index without a bounds check of its own and depends on
    // this exact size.
    if (index.size() != indexSize()) {
        if (m_debug)
            qCritical() << Q_FUNC_INFO << "Error reading index data:" << indexPath;
        return false;
    }

    if (m_archive) {
        if (!m_zip.openFile(bundlePath)) {
            if (m_debug)
                qCritical() << Q_FUNC_INFO << "Error opening zip bundle:" << bundlePath;
            return false;
        }
        // The uncompressed size, so the range check in readTile works alike for stored and
        // inflated bundles.
        m_bundleSize = m_zip.currentFileSize();
        if (!m_zip.isCurrentFileStored() && !inflateBundle(bundlePath)) {
            m_zip.closeCurrentFile();
            return false;
        }
    } else {
        m_bundleFile.setFileName(bundlePath);
        // Tiles are read whole at random offsets: a read buffer would only copy.
        if (!m_bundleFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            if (m_debug)
                qCritical() << Q_FUNC_INFO << "Error opening bundle:" << bundlePath;
            return false;
        }
        m_bundleSize = m_bundleFile.size();
    }

    // Recorded only after everything has succeeded: a non-empty m_bundlePath means that index,
    // bases and open data belong together.
    m_bundleIndex = index;
    m_bundlePath = bundlePath;
    m_bundleLevel = level;
    m_bundleRowBase = rowBase;
    m_bundleColumnBase = columnBase;
    return true;
}

// Looks up where the tile's length prefix starts in its bundle, or returns -1. Five bytes cannot
// form a negative number, so -1 is unambiguous.
qint64 TilePackage::tileOffset(int level, int row, int column)
{
    if (!openBundle(level, row, column)) {
        if (m_debug)
            qCritical() << Q_FUNC_INFO << "Error opening bundle: Level" << level << "Row" << row << "Col" << column;
        return -1;
    }
    // Entries run column by column, not row by row. Row 5, column 130 is column 2 of its bundle,
    // so its entry is 2 * 128 + 5 = 261 and starts at byte 16 + 5 * 261 = 1321.
    const qint64 entry = qint64(column - m_bundleColumnBase) * m_packetSize + (row - m_bundleRowBase);
    const qint64 position = IndexHeaderSize + IndexEntrySize * entry;
    const auto* bytes = reinterpret_cast<const uchar*>(m_bundleIndex.constData() + position);
    qint64 offset = 0;
    // The bytes are little-endian, so the last one is shifted in first: 10 27 00 00 00 in
    // hexadecimal is offset 10000.
    for (int i = IndexEntrySize - 1; i >= 0; --i)
        offset = (offset << 8) | bytes[i];
    return offset;
}

// Besides returning the length, this leaves the read position of a bundle that is not inflated
// just behind the prefix, where the image begins. readTile depends on that.
qint64 TilePackage::tileLength(int level, int row, int column)
{
    const qint64 offset = tileOffset(level, row, column);
    if (offset < 0) {
        if (m_debug) {
            qCritical() << Q_FUNC_INFO << "Error getting offset:" << level << "Row" << row << "Col" << column
                        << "Offset" << offset;
        }
        return -1;
    }

    uchar prefix[LengthPrefixSize];
    const qint64 count = readBundle(offset, reinterpret_cast<char*>(prefix), LengthPrefixSize);
    if (count != LengthPrefixSize) {
        qCritical() << Q_FUNC_INFO << "Tile length read error" << count << "@" << offset;
        return -1;
    }
    // The prefix is signed: bytes 00 10 00 00 in hexadecimal mean 4096, and a set top bit gives a
    // negative length that readTile treats as an error.
    return qFromLittleEndian<qint32>(prefix);
}

// Returns emptyTile for a tile that the bundle records with length 0, and an empty array for a
// failure. A caller who must tell them apart has to pass a non-empty emptyTile.
QByteArray TilePackage::readTile(int level, int row, int column, const QByteArray& emptyTile)
{
    const qint64 length = tileLength(level, row, column);
    if (length < 0) {
        if (m_debug) {
            qCritical() << Q_FUNC_INFO << "Error getting length: Level" << level << "Row" << row << "Col" << column
                        << "Length" << length;
        }
        return QByteArray();
    }
    if (length == 0)
        return emptyTile;

    // A damaged bundle can claim any length: check it against what the bundle
    // holds before allocating anything. The bundle is open, so this is a look-up.
    const qint64 dataStart = tileOffset(level, row, column) + LengthPrefixSize;
    // With a prefix at offset 1000 and a length of 4096, the image covers bytes 1004 to 5099, so
    // the bundle must hold at least 5100.
    if (length > MaximumTileLength || dataStart + length > m_bundleSize) {
        qCritical() << Q_FUNC_INFO << "Tile length out of range: Level" << level << "Row" << row << "Col" << column
                    << "Length" << length << "Bundle size" << m_bundleSize;
        return QByteArray();
    }

    if (m_bundleInflated)
        return m_inflatedBundle.mid(int(dataStart), int(length));
    // No seek is needed here or for the plain file: tileLength stopped right at the image, and the
    // second tileOffset call only consulted the index in memory.
    if (m_archive)
        return m_zip.readCurrentFile(int(length));
    return m_bundleFile.read(length);
}
