#pragma once

// What the tiled layers' tests share: a small web mercator scheme of three
// 256-pixel tiles across at level 0, tile files, the tiled services of the
// portal stand-in, and the layer's log.

#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "map/LOD.h"
#include "map/TileInfo.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace VexaRuntimeQt::test {

// Level 0 at resolution 1 and level 1 at 0.5, origin (0, 768), the full
// extent the top row (0, 512)-(768, 768): a view of 768 x 256 pixels over it
// at resolution 1 holds exactly the tiles (0, 0), (0, 1) and (0, 2) of
// level 0 (row, column).
inline QJsonObject scheme_json()
{
    return QJsonObject { { "rows", 256 }, { "cols", 256 }, { "dpi", 96 }, { "format", "PNG" },
        { "origin", QJsonObject { { "x", 0 }, { "y", 768 } } },
        { "spatialReference", QJsonObject { { "wkid", 3857 } } },
        { "lods",
            QJsonArray { QJsonObject { { "level", 0 }, { "resolution", 1.0 }, { "scale", 3779.52 } },
                QJsonObject { { "level", 1 }, { "resolution", 0.5 }, { "scale", 1889.76 } } } } };
}

inline TileInfo scheme()
{
    TileInfo info;
    info.fromJson(QString::fromUtf8(QJsonDocument(scheme_json()).toJson()));
    return info;
}

inline Envelope scheme_extent()
{
    return Envelope(0, 512, 768, 768, SpatialReference(3857));
}

// The view of the three tiles of level 0's top row.
inline Envelope top_row()
{
    return Envelope(0, 512, 768, 768, SpatialReference(3857));
}

inline QByteArray png_bytes(QRgb colour, int size = 256)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QJsonObject map_service_control(const TestPortalServer& server, const QJsonObject& command = QJsonObject())
{
    const QByteArray reply = StandInControl::send(server.httpUrl(QStringLiteral("/_server/mapservice")),
        command.isEmpty() ? "GET" : "POST", QJsonDocument(command).toJson(QJsonDocument::Compact));
    return QJsonDocument::fromJson(reply).object();
}

inline QString service_path(const QString& name)
{
    return QStringLiteral("/terrix/server/rest/services/") + name + QStringLiteral("/MapServer");
}

// A tiled service description of the scheme above.
inline QJsonObject tiled_description()
{
    const QJsonObject extent { { "xmin", 0 }, { "ymin", 512 }, { "xmax", 768 }, { "ymax", 768 },
        { "spatialReference", QJsonObject { { "wkid", 3857 } } } };
    return QJsonObject { { "currentVersion", 10.3 }, { "mapName", "Tiled" }, { "singleFusedMapCache", true },
        { "spatialReference", QJsonObject { { "wkid", 3857 } } }, { "tileInfo", scheme_json() },
        { "initialExtent", extent }, { "fullExtent", extent }, { "minScale", 0 }, { "maxScale", 0 } };
}

// Adds (or replaces) the tiled service of that name; tiles: its "tiles".
// repeat_levels: the number of levels the description lists, its own
// repeated (0: as they are).
inline QString add_tiled_service(const TestPortalServer& server, const QString& name,
    const QJsonObject& description = tiled_description(), const QJsonObject& tiles = QJsonObject(),
    int repeat_levels = 0)
{
    QJsonObject service { { "name", name }, { "description", description }, { "tiles", tiles } };
    if (repeat_levels > 0)
        service.insert(QStringLiteral("repeatLods"), repeat_levels);
    map_service_control(server, QJsonObject { { "service", service } });
    return server.httpUrl(service_path(name)).toString();
}

inline void arm_tile(const TestPortalServer& server, const QJsonObject& tile_switch)
{
    map_service_control(server, QJsonObject { { "tileSwitch", tile_switch } });
}

inline QStringList recorded_tiles(const TestPortalServer& server)
{
    QStringList tiles;
    for (const auto& tile : map_service_control(server).value(QStringLiteral("tiles")).toArray())
        tiles << tile.toString();
    return tiles;
}

inline QStringList recorded_osm_tiles(const TestPortalServer& server)
{
    QStringList tiles;
    for (const auto& tile : map_service_control(server).value(QStringLiteral("osm")).toArray())
        tiles << tile.toString();
    return tiles;
}

inline void forget_tiles(const TestPortalServer& server)
{
    map_service_control(server, QJsonObject { { "forget", true }, { "disarm", true } });
}

// The messages logged while it lives.
class Log_capture
{
public:
    Log_capture() { previous() = qInstallMessageHandler(&Log_capture::handle); }
    ~Log_capture() { qInstallMessageHandler(previous()); }

    static QString text()
    {
        QMutexLocker lock(&mutex());
        return lines().join(QLatin1Char('\n'));
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        QMutexLocker lock(&mutex());
        lines() << message;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }
    static QMutex& mutex()
    {
        static QMutex lock;
        return lock;
    }
};

} // namespace VexaRuntimeQt::test
