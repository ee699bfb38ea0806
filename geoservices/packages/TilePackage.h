#pragma once

#include "packages/ZipPackage.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGeoRectangle>
#include <QObject>
#include <QString>
#include <QVariantMap>

// An offline tile cache in the compact-cache layout, as a folder or as a zip
// archive (".tpk"): its metadata, its configuration and single tiles read by
// level, row and column from the bundles. One bundle is open at a time. A
// compressed bundle inside an archive is inflated once into memory, up to
// a limit above which it is refused: minizip can only seek in it by
// inflating from its start, which for every tile would freeze the map.
class TilePackage : public QObject
{
    Q_OBJECT

public:
    // The only packet size whose index matches the 128 × 128 tiles of a bundle.
    static constexpr int SupportedPacketSize = 128;
    // No tile image is larger; a bigger length prefix means a damaged bundle.
    static constexpr qint64 MaximumTileLength = 16 * 1024 * 1024;
    // Levels of detail a package may declare: 0 to this.
    static constexpr int MaximumLevel = 30;
    // Bytes of an inflated bundle kept in memory at most, unless set.
    static constexpr qint64 DefaultInflatedBundleLimit = 64 * 1024 * 1024;

    explicit TilePackage(bool debug = false, QObject* parent = nullptr);
    ~TilePackage() override;

    bool open(const QString& path);
    void setInflatedBundleLimit(qint64 bytes) { m_inflatedBundleLimit = bytes; }
    bool isOpen() const { return !m_packagePath.isEmpty(); }

    QByteArray readTile(int level, int row, int column, const QByteArray& emptyTile = QByteArray());
    qint64 tileLength(int level, int row, int column);
    qint64 tileOffset(int level, int row, int column);
    bool openBundle(int level, int row, int column);

    bool readMetaData();
    bool readItemInfo();
    bool readConfiguration();
    QVariantMap packageItemInfo() const;
    QVariantMap mapServerInfo();
    QVariantMap readJson(const QString& name);
    QByteArray readData(const QString& name, int size = -1);

    QString packagePath() const { return m_packagePath; }
    QFileInfo packageFileInfo() const { return m_packageFileInfo; }
    QString mapName() const { return m_mapName; }
    QString bundlePath() const { return m_bundlePath; }
    bool isArchive() const { return m_archive; }
    QString tileFormat() const { return m_tileFormat; }
    QString storageFormat() const { return m_storageFormat; }
    int packetSize() const { return m_packetSize; }
    QString title() const { return m_title; }
    QString author() const { return m_author; }
    QString comments() const { return m_comments; }
    QString description() const { return m_description; }
    QString accessInformation() const { return m_accessInformation; }
    QGeoRectangle extent() const { return m_extent; }
    int wkid() const { return m_wkid; }
    QString wkt() const { return m_wkt; }
    int tileWidth() const { return m_tileWidth; }
    int tileHeight() const { return m_tileHeight; }
    int lowestLevel() const { return m_lowestLevel; }
    int highestLevel() const { return m_highestLevel; }

private:
    void closeBundle();
    QString rootItem(const QString& name) const;
    QString layerItem(const QString& name) const;
    qint64 indexSize() const;
    bool inflateBundle(const QString& bundlePath);
    qint64 readBundle(qint64 offset, char* data, qint64 size);

    bool m_debug;
    QString m_packagePath;
    QFileInfo m_packageFileInfo;
    QString m_mapName;
    QString m_bundlePath;
    QByteArray m_bundleIndex;
    QFile m_bundleFile;
    QByteArray m_inflatedBundle; // the open bundle when it was compressed
    bool m_bundleInflated = false;
    qint64 m_inflatedBundleLimit = DefaultInflatedBundleLimit;
    qint64 m_bundleSize = -1;
    int m_bundleLevel = -1;
    int m_bundleRowBase = 0;
    int m_bundleColumnBase = 0;
    bool m_archive = false;
    ZipPackage m_zip;
    QString m_rootPath; // empty for an archive, so that names stay archive-relative
    QString m_layerPath;
    QString m_tileFormat;
    QString m_storageFormat;
    int m_packetSize = -1;
    QString m_title;
    QString m_author;
    QString m_comments;
    QString m_description;
    QString m_accessInformation;
    QGeoRectangle m_extent;
    int m_wkid = -1;
    QString m_wkt;
    int m_tileWidth = -1;
    int m_tileHeight = -1;
    int m_lowestLevel = 9999;
    int m_highestLevel = -1;
};
