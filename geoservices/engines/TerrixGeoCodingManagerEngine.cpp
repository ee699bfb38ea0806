/*
 * Turns geocoding calls into GET requests and passes the outcome on as the engine's own signals.
 * Both directions build a FormQuery, join it to a path on the configured service root and hand the
 * address to send(), which wraps the network reply in a TerrixGeoCodeReply. The replies are
 * children of the engine, and its slots find the reply concerned through sender(). The static text
 * helpers fix the format of addresses, extents and coordinates.
 */
#include "engines/TerrixGeoCodingManagerEngine.h"

#include "replies/TerrixGeoCodeReply.h"
#include "support/FormQuery.h"
#include "support/ProviderParameters.h"

#include <QDebug>
#include <QGeoAddress>
#include <QGeoRectangle>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {
const QString findPath = QStringLiteral("/terrix/rest/services/World/GeocodeServer/findAddressCandidates");
const QString reversePath = QStringLiteral("/terrix/rest/services/World/GeocodeServer/reverseGeocode");
} // namespace

TerrixGeoCodingManagerEngine::TerrixGeoCodingManagerEngine(
    const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString)
    : QGeoCodingManagerEngine(parameters)
    , m_networkAccessManager(new QNetworkAccessManager(this))
    , m_userAgent(ProviderParameters::userAgent(parameters))
    , m_debug(ProviderParameters::boolValue(parameters, QStringLiteral("Terrix.debug"), false))
    , m_serviceRoot(ProviderParameters::serviceRoot(parameters, QStringLiteral("geocoding")))
{
    if (m_debug)
        qDebug() << Q_FUNC_INFO << "parameters:" << ProviderParameters::masked(parameters);
    if (error)
        *error = QGeoServiceProvider::NoError;
    if (errorString)
        errorString->clear();
}

// A reply belongs to whoever asked for it, and Qt's GeocodeModel deletes the
// one it waits for itself, also once its plugin has gone: a reply still in
// flight outlives the engine (without its network reply, which goes with the
// network access manager), where deleting it with the engine would have the
// model delete it a second time.
TerrixGeoCodingManagerEngine::~TerrixGeoCodingManagerEngine()
{
    // findChildren() returns a list of its own, so taking a reply away from the engine does not
    // disturb the loop. Finished replies stay children and are deleted with the engine.
    for (QGeoCodeReply* reply : findChildren<QGeoCodeReply*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!reply->isFinished())
            reply->setParent(nullptr);
    }
}

QGeoCodeReply* TerrixGeoCodingManagerEngine::geocode(const QGeoAddress& address, const QGeoShape& bounds)
{
    // A structured address becomes one line of text and takes the same path as free text, with a
    // limit of one candidate.
    return geocode(addressLine(address), 1, -1, bounds);
}

QGeoCodeReply* TerrixGeoCodingManagerEngine::geocode(
    const QString& address, int limit, int offset, const QGeoShape& bounds)
{
    FormQuery query;
    query.add(QStringLiteral("singleLine"), address);
    query.add(QStringLiteral("f"), QStringLiteral("json"));
    query.add(QStringLiteral("outFields"), QStringLiteral("*"));
    // Bounds of another type, such as a circle, are left out without an error, and the search then
    // runs without an extent.
    if (bounds.type() == QGeoShape::RectangleType)
        query.add(QStringLiteral("searchExtent"), extentText(QGeoRectangle(bounds)));
    // A limit of -1 means that the caller set none, so the service is not sent a maximum. The
    // reply gets the limit and offset as well.
    if (limit != -1)
        query.add(QStringLiteral("maxLocations"), QString::number(limit));
    return send(serviceUrl(findPath, query), TerrixGeoCodeReply::Geocode, limit, offset);
}

QGeoCodeReply* TerrixGeoCodingManagerEngine::reverseGeocode(const QGeoCoordinate& coordinate, const QGeoShape& bounds)
{
    Q_UNUSED(bounds)
    FormQuery query;
    query.add(QStringLiteral("f"), QStringLiteral("json"));
    // The first two letters of the locale name are its language: "de_DE" gives "de".
    query.add(QStringLiteral("langCode"), locale().name().left(2));
    // Longitude goes first here, the reverse of the usual spoken order of latitude and longitude.
    query.add(QStringLiteral("location"),
        coordinateText(coordinate.longitude()) + QLatin1Char(',') + coordinateText(coordinate.latitude()));
    const QUrl url = serviceUrl(reversePath, query);
    qDebug() << Q_FUNC_INFO << url;
    return send(url, TerrixGeoCodeReply::ReverseGeocode, -1, 0);
}

QUrl TerrixGeoCodingManagerEngine::serviceUrl(const QString& path, const FormQuery& query) const
{
    QUrl url = m_serviceRoot;
    // Replaces the whole path of the service root, which thus supplies the scheme, host and port.
    url.setPath(path);
    // Already encoded whole: strict mode keeps every escape as it stands.
    url.setQuery(QString::fromLatin1(query.encoded()), QUrl::StrictMode);
    return url;
}

QGeoCodeReply* TerrixGeoCodingManagerEngine::send(const QUrl& url, int kind, int limit, int offset)
{
    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("User-Agent"), m_userAgent);
    auto* reply = new TerrixGeoCodeReply(m_networkAccessManager->get(request), kind, limit, offset, m_debug, this);
    // The request is already under way, but its result arrives through the event loop, so
    // connecting after the reply is built misses nothing. The error signal needs qOverload because
    // QGeoCodeReply also has a getter called error().
    connect(reply, &QGeoCodeReply::finished, this, &TerrixGeoCodingManagerEngine::replyFinished);
    connect(reply, qOverload<QGeoCodeReply::Error, const QString&>(&QGeoCodeReply::error), this,
        &TerrixGeoCodingManagerEngine::replyError);
    return reply;
}

void TerrixGeoCodingManagerEngine::replyFinished()
{
    if (auto* reply = qobject_cast<QGeoCodeReply*>(sender()))
        emit finished(reply);
}

void TerrixGeoCodingManagerEngine::replyError(QGeoCodeReply::Error error, const QString& errorString)
{
    // The parameter hides the signal of the same name, hence the explicit this.
    if (auto* reply = qobject_cast<QGeoCodeReply*>(sender()))
        emit this->error(reply, error, errorString);
}

QString TerrixGeoCodingManagerEngine::addressLine(const QGeoAddress& address)
{
    // With just a street "1 Main St" and a city "Oslo" the result is "1 Main St, , Oslo, , ".
    return QStringList { address.street(), address.district(), address.city(), address.state(), address.country() }
        .join(QStringLiteral(", "));
}

QString TerrixGeoCodingManagerEngine::extentText(const QGeoRectangle& rectangle)
{
    return QStringList { coordinateText(rectangle.topLeft().longitude()),
        coordinateText(rectangle.topLeft().latitude()), coordinateText(rectangle.bottomRight().longitude()),
        coordinateText(rectangle.bottomRight().latitude()) }
        .join(QLatin1Char(','));
}

// Six significant digits would move a point by up to a kilometre.
QString TerrixGeoCodingManagerEngine::coordinateText(double degrees)
{
    // Fixed notation with seven decimals resolves about a centimetre: 151.20934567 becomes
    // "151.2093457", where the default format would give "151.209". The decimal sign is a point in
    // every locale, so the commas between coordinates stay unambiguous.
    return QString::number(degrees, 'f', 7);
}
