/*
 * Chooses how a tile is obtained from the kind of source its map id leads to. The registry, held
 * by reference, finds the source; a tile package is read without the network, and a network source
 * supplies an address for a GET. Every other outcome is an error reply, so the caller gets a reply
 * object in each case.
 */
#include "engines/TerrixGeoTileFetcher.h"

#include "replies/NetworkGeoTiledMapReply.h"
#include "replies/TilePackageGeoTiledMapReply.h"
#include "sources/MapSourceRegistry.h"
#include "sources/NetworkMapSource.h"
#include "support/ProviderParameters.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {
// Finished at once: Qt records the tile as failed.
QGeoTiledMapReply* errorReply(const QString& text)
{
    return new QGeoTiledMapReply(QGeoTiledMapReply::UnknownError, text);
}
} // namespace

TerrixGeoTileFetcher::TerrixGeoTileFetcher(const MapSourceRegistry& sources, QGeoTiledMappingManagerEngine* parent)
    : QGeoTileFetcher(parent)
    , m_sources(sources)
    , m_networkAccessManager(new QNetworkAccessManager(this))
    , m_userAgent(QByteArrayLiteral("Makerloft/1.3.4"))
{ }

QGeoTiledMapReply* TerrixGeoTileFetcher::getTileImage(const QGeoTileSpec& tile)
{
    MapSource* source = m_sources.mapSource(tile.mapId());
    if (m_sources.debug())
        qDebug() << Q_FUNC_INFO << tile;
    if (!source)
        return errorReply(QStringLiteral("%1: Unknown mapId %2").arg(tile.plugin()).arg(tile.mapId()));

    // qobject_cast gives null for a source of another class, so each test falls through to the
    // next and the last line catches what is left.
    if (auto* package = qobject_cast<TilePackageMapSource*>(source))
        return new TilePackageGeoTiledMapReply(package, tile, true, m_sources.debug());

    if (auto* network = qobject_cast<NetworkMapSource*>(source)) {
        const QUrl url = network->tileUrl(tile, m_token);
        // The address may already hold the token, so this test must stay ahead of the GET. It
        // applies just when the source uses a token and one is set.
        if (network->hasToken() && !m_token.isEmpty() && ProviderParameters::exposesToken(url))
            return errorReply(QStringLiteral("%1: Token not sent over plain http: %2").arg(tile.plugin(), url.host()));
        QNetworkRequest request(url);
        request.setRawHeader(QByteArrayLiteral("User-Agent"), m_userAgent);
        return new NetworkGeoTiledMapReply(m_networkAccessManager->get(request), tile);
    }

    return errorReply(QStringLiteral("%1: Unsupported source: %2").arg(tile.plugin(), source->source()));
}
