/*
 * Asks an engine's fetcher for single tiles and checks the replies and the requests behind them. A
 * tile spec holds the plugin name, map id, zoom, x and y, and its map id selects the configured
 * source whose URL pattern is filled in. Requests that cannot be sent come back as replies that
 * are already finished with an error, while the others need a wait before the server's record is
 * read.
 */
#include "EngineFixture.h"
#include "ServiceReplyWait.h"
#include "TestHttpServer.h"
#include "engines/TerrixGeoTileFetcher.h"

#include <QUrl>
#include <QtLocation/private/qgeotiledmapreply_p.h>
#include <gtest/gtest.h>
#include <memory>

TEST(TileFetcher, UnknownMapIdFailsAtOnce)
{
    EngineFixture fixture;
    const auto engine = fixture.engine(QVariantMap {});
    // No sources are configured, so map id 77 matches nothing. The failure arrives as a finished
    // reply and not as a null pointer, and its text names the plugin and the id.
    std::unique_ptr<QGeoTiledMapReply> reply(
        engine->fetcher()->getTileImage(QGeoTileSpec(QStringLiteral("Makerloft"), 77, 3, 1, 2)));
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QGeoTiledMapReply::UnknownError);
    EXPECT_EQ(reply->errorString(), QStringLiteral("Makerloft: Unknown mapId 77"));
}

TEST(TileFetcher, NetworkTilesCarryTheUserAgent)
{
    TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    EngineFixture fixture;
    // The placeholders are put in the query because the server records it, which shows the value
    // each one received.
    const QString url
        = server.httpUrl(QStringLiteral("/bytes/16")).toString() + QStringLiteral("?z=${z}&x=${x}&y=${y}");
    // The id is given explicitly so that the tile spec below can name this source.
    const QVariantList records { QVariantMap { { QStringLiteral("url"), url }, { QStringLiteral("mapId"), 3 } } };
    // Without a "useragent" parameter the default agent is sent; with one, its text replaces the
    // default completely.
    const struct
    {
        QVariantMap extra;
        QByteArray agent;
    } cases[] = { { {}, QByteArrayLiteral("Makerloft/1.3.4") },
        { { { QStringLiteral("useragent"), QStringLiteral("Field/2") } }, QByteArrayLiteral("Field/2") } };
    for (const auto& c : cases) {
        server.clearRequests();
        QVariantMap parameters = c.extra;
        parameters.insert(QStringLiteral("Terrix.mapping.mapTypes.mapSources"), records);
        const auto engine = fixture.engine(parameters);
        std::unique_ptr<QGeoTiledMapReply> reply(
            engine->fetcher()->getTileImage(QGeoTileSpec(QStringLiteral("Makerloft"), 3, 4, 5, 6)));
        // Only the recorded request counts here, so the result of the wait and of the reply is
        // left unchecked.
        waitForReply(reply.get());
        const QList<RecordedRequest> requests = server.requests();
        ASSERT_EQ(requests.size(), 1);
        // The spec's numbers 4, 5, 6 are zoom, x and y, in that order; swapped arguments would
        // show up here.
        EXPECT_EQ(requests.first().query, QStringLiteral("z=4&x=5&y=6"));
        EXPECT_EQ(requests.first().header("User-Agent"), c.agent);
    }
}

TEST(TileFetcher, TokensStayOffPlainHttpToOtherHosts)
{
    EngineFixture fixture;
    // The URL pattern asks for the token, and the source is a plain HTTP address on another host.
    // The reply is finished on return, so the request ends before any network wait.
    const auto engine = fixture.engine(QVariantMap { { QStringLiteral("Terrix.token"), QStringLiteral("T") },
        { QStringLiteral("Terrix.mapping.mapTypes.mapSources"),
            QVariantList { QVariantMap {
                { QStringLiteral("url"), QStringLiteral("http://192.0.2.1/${z}/${x}/${y}?token=${token}") },
                { QStringLiteral("mapId"), 4 } } } } });
    std::unique_ptr<QGeoTiledMapReply> reply(
        engine->fetcher()->getTileImage(QGeoTileSpec(QStringLiteral("Makerloft"), 4, 1, 0, 0)));
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QGeoTiledMapReply::UnknownError);
    EXPECT_FALSE(reply->errorString().contains(QStringLiteral("T/")));
}
