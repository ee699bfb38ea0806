#pragma once

#include "sources/TilePackageMapSource.h"

#include <QPointer>
#include <QtLocation/private/qgeotiledmapreply_p.h>
#include <QtLocation/private/qgeotilespec_p.h>

// A tile read from a tile package in the event-loop turn after the reply is
// made. Missing tiles are made up from lower levels (oversampling) or become
// the built-in NullTile; bytes that are no image become the ErrorTile.
class TilePackageGeoTiledMapReply : public QGeoTiledMapReply
{
    Q_OBJECT

public:
    TilePackageGeoTiledMapReply(
        TilePackageMapSource* source, const QGeoTileSpec& spec, bool oversample, bool debug, QObject* parent = nullptr);

    static QByteArray nullTileData();
    static QString nullTileFormat();
    static QImage nullTileImage();
    static QByteArray errorTileData();
    static QString errorTileFormat();

    // A PNG tile made from the nearest lower level that has the tile's area,
    // or an empty array when none has.
    static QByteArray oversampledTile(TilePackage& package, int level, int row, int column);

private slots:
    void tileReady();

private:
    bool m_debug;
    // Guarded: a source deleted before the reply runs gives an error reply.
    QPointer<TilePackageMapSource> m_source;
    bool m_oversample;
    QString m_localPath;
};
