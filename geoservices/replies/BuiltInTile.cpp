#include "replies/BuiltInTile.h"

#include <QFile>
#include <QFileInfo>

// Keeps the resources in a static library: the linker would drop them otherwise.
static void initResources()
{
    Q_INIT_RESOURCE(geoservices);
}

static BuiltInTile load(const QString& resource)
{
    initResources();
    BuiltInTile tile;
    QFile file(resource);
    if (file.open(QIODevice::ReadOnly))
        tile.data = file.readAll();
    tile.format = QFileInfo(resource).suffix();
    tile.image = QImage::fromData(tile.data);
    return tile;
}

const BuiltInTile& BuiltInTile::nullTile()
{
    static const BuiltInTile tile = load(QStringLiteral(":/Terrix/NullTile.png"));
    return tile;
}

const BuiltInTile& BuiltInTile::errorTile()
{
    static const BuiltInTile tile = load(QStringLiteral(":/Terrix/ErrorTile.png"));
    return tile;
}
