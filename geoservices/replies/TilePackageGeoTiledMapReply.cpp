#include "replies/TilePackageGeoTiledMapReply.h"

#include "replies/BuiltInTile.h"

#include <QBuffer>
#include <QDebug>
#include <QPainter>
#include <QTimer>

TilePackageGeoTiledMapReply::TilePackageGeoTiledMapReply(
    TilePackageMapSource* source, const QGeoTileSpec& spec, bool oversample, bool debug, QObject* parent)
    : QGeoTiledMapReply(spec, parent)
    , m_debug(debug)
    , m_source(source)
    , m_oversample(oversample)
    , m_localPath(source ? source->localPath() : QString())
{
    QTimer::singleShot(0, this, &TilePackageGeoTiledMapReply::tileReady);
}

QByteArray TilePackageGeoTiledMapReply::nullTileData()
{
    return BuiltInTile::nullTile().data;
}

QString TilePackageGeoTiledMapReply::nullTileFormat()
{
    return BuiltInTile::nullTile().format;
}

QImage TilePackageGeoTiledMapReply::nullTileImage()
{
    return BuiltInTile::nullTile().image;
}

QByteArray TilePackageGeoTiledMapReply::errorTileData()
{
    return BuiltInTile::errorTile().data;
}

QString TilePackageGeoTiledMapReply::errorTileFormat()
{
    return BuiltInTile::errorTile().format;
}

void TilePackageGeoTiledMapReply::tileReady()
{
    if (!m_source || !m_source->package().open(m_localPath)) {
        setError(QGeoTiledMapReply::UnknownError, QStringLiteral("Error opening: %1").arg(m_localPath));
        return;
    }
    TilePackage& package = m_source->package();
    const QGeoTileSpec spec = tileSpec();

    const QByteArray emptyTile = m_oversample ? QByteArray() : nullTileData();
    QByteArray data = package.readTile(spec.zoom(), spec.y(), spec.x(), emptyTile);
    if (m_oversample && data.isEmpty())
        data = oversampledTile(package, spec.zoom(), spec.y(), spec.x());

    if (!data.isEmpty()) {
        const QString format = MapSource::imageFormat(data);
        if (!format.isEmpty()) {
            setMapImageFormat(format);
            setMapImageData(data);
        } else {
            setMapImageFormat(errorTileFormat());
            setMapImageData(errorTileData());
            qWarning() << Q_FUNC_INFO << "Unrecognized tile format:" << data.left(4).constData() << data.size();
        }
    } else {
        setMapImageFormat(nullTileFormat());
        setMapImageData(nullTileData());
        if (m_debug)
            qWarning() << Q_FUNC_INFO << "Empty tile:" << spec;
    }
    setCached(true);
    setFinished(true);
}

QByteArray TilePackageGeoTiledMapReply::oversampledTile(TilePackage& package, int level, int row, int column)
{
    const int width = package.tileWidth();
    const int height = package.tileHeight();
    if (width <= 0 || height <= 0)
        return QByteArray();

    int x = 0;
    int y = 0;
    int w = width;
    int h = height;
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;

    // Each level down covers the tile's area with a quarter of its pixels.
    // Levels above the package's highest hold no tile: only the package's
    // own levels are read.
    QByteArray data;
    while (data.isEmpty()) {
        if (level - 1 < package.lowestLevel())
            return QByteArray();
        w /= 2;
        h /= 2;
        x = x / 2 + (column % 2 ? halfWidth : 0);
        y = y / 2 + (row % 2 ? halfHeight : 0);
        --level;
        row /= 2;
        column /= 2;
        if (level <= package.highestLevel())
            data = package.readTile(level, row, column, QByteArray());
    }

    QImage tile;
    if (!tile.loadFromData(data)) {
        qWarning() << Q_FUNC_INFO << "Tile data load error: level:" << level << "col:" << column << "row:" << row;
        return QByteArray();
    }

    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect target(0, 0, width, height);
        painter.drawImage(target, nullTileImage());
        painter.drawImage(target, tile, QRect(x, y, qMax(w, 1), qMax(h, 1)));
    }

    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly)) {
        qWarning() << Q_FUNC_INFO << "Tile data write open error: level:" << level << "col:" << column << "row:" << row;
        return QByteArray();
    }
    if (!image.save(&buffer, "PNG")) {
        qWarning() << Q_FUNC_INFO << "Tile data write error: level:" << level << "col:" << column << "row:" << row;
        return QByteArray();
    }
    return png;
}
