#pragma once

#include "geometry/Envelope.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace VexaRuntimeQt {

class UserCredentials;

// One request of an online layer for a map tile or a map image, and its
// answer. Travels by value between the layer, its dispatcher thread and the
// network manager (registered as "Tile_request_message").
struct Tile_request_message
{
    // The service URL (kinds 1, 3, 4) or the whole tile URL (kind 2).
    QString url;
    // Request: 1 request, 5 cancel. Answer: 4 with data, 6 without.
    int state = 0;
    // 1 service tile, 2 tile of a complete URL, 3 exported map or image, 4
    // WMS map image; every sender sets it.
    qint16 kind = 0;
    int requester_id = -1;
    // Of a tile; 0 in image requests.
    int level = -1;
    int row = -1;
    int column = -1;
    QByteArray data;
    UserCredentials* credentials = nullptr;
    // Appended to url when not empty ("/export").
    QString path;
    // The image layers' own, carried unchanged.
    Envelope extent;
    Envelope second_extent;
    // Added to the URL's query.
    QHash<QString, QString> query;
    // The reply's "etag" header.
    QString etag;
    // The tiled layer's request for its service's "no data" tile.
    bool etag_request = false;
};

} // namespace VexaRuntimeQt

// Moved in memory by Qt's containers and queued connections: it holds no
// pointer into itself.
Q_DECLARE_TYPEINFO(VexaRuntimeQt::Tile_request_message, Q_MOVABLE_TYPE);
