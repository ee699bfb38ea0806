#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// Writes small compact-cache tile packages for the tests: a folder with
// conf.xml, item information, the map service description and bundles, and
// zip archives of such folders (through Python's zipfile).
class PackageBuilder
{
public:
    struct Tile
    {
        int level;
        int row;
        int column;
        QByteArray data;
        // When set, written as the length prefix instead of data.size().
        qint64 lengthPrefix = -1;
    };

    QString mapName = QStringLiteral("Layers");
    int packetSize = 128;
    QString wkid = QStringLiteral("3857"); // empty: no WKID element
    std::vector<int> levels { 3, 0, 7 };
    int tileSize = 256;
    QString itemInfoXml; // empty: no vexainfo/iteminfo.xml
    QVariantMap mapServer; // empty: no mapserver.json
    QList<Tile> tiles;
    // Bundles (by their file name without suffix) whose index is one byte short.
    QStringList shortIndexes;

    void addTile(int level, int row, int column, const QByteArray& data) { tiles.append({ level, row, column, data }); }

    // Writes the package into folder (made if missing); false on any failure.
    bool writeFolder(const QString& folder);

    // Zips folder's content into zipPath; with mixedCase the folder names and
    // suffixes change letter case inside the archive.
    static bool zipFolder(const QString& folder, const QString& zipPath, bool deflated, bool mixedCase);
    // Writes a zip with the given entries (name → bytes).
    static bool writeZip(const QString& zipPath, const QMap<QString, QByteArray>& entries, bool deflated);

    // Bytes that look like a PNG and name the tile they stand for.
    static QByteArray fakeTileBytes(int level, int row, int column);
    // Bundle name, as the package lays it out, of the tile's bundle.
    static QString bundleName(int level, int row, int column);
    // Byte offset of the tile's length prefix in its bundle, as written.
    qint64 writtenOffset(int level, int row, int column) const;

private:
    QMap<QString, qint64> m_offsets;
};
