#include "replies/TerrixGeoCodeReply.h"

#include <QDebug>
#include <QGeoAddress>
#include <QGeoRectangle>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>

TerrixGeoCodeReply::TerrixGeoCodeReply(
    QNetworkReply* reply, int kind, int limit, int offset, bool debug, QObject* parent)
    : QGeoCodeReply(parent)
    , m_reply(reply)
    , m_kind(kind)
    , m_debug(debug)
{
    connect(reply, &QNetworkReply::finished, this, &TerrixGeoCodeReply::networkReplyFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &TerrixGeoCodeReply::networkReplyError);
    setLimit(limit);
    setOffset(offset);
}

void TerrixGeoCodeReply::abort()
{
    m_reply.abort();
}

void TerrixGeoCodeReply::networkReplyError()
{
    if (!m_reply.get())
        return;
    setError(CommunicationError, m_reply.get()->errorString());
    m_reply.release();
}

void TerrixGeoCodeReply::networkReplyFinished()
{
    if (!m_reply.get() || m_reply.get()->error() != QNetworkReply::NoError)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(m_reply.get()->readAll());
    m_reply.release();
    if (m_debug)
        qDebug() << Q_FUNC_INFO << document;

    if (!document.isObject()) {
        qCritical() << Q_FUNC_INFO << "Unknown document" << document;
        setError(ParseError, QStringLiteral("Error"));
        return;
    }
    const QJsonObject answer = document.object();
    // The service reports its own failures inside a JSON object.
    if (answer.contains(QLatin1String("error"))) {
        const QString message
            = answer.value(QLatin1String("error")).toObject().value(QLatin1String("message")).toString();
        setError(UnknownError, message.isEmpty() ? QStringLiteral("Error") : message);
        return;
    }

    QList<QGeoLocation> locations;
    if (m_kind == Geocode) {
        const QJsonArray candidates = answer.value(QLatin1String("candidates")).toArray();
        for (const QJsonValue& candidate : candidates) {
            if (!candidate.isObject())
                continue;
            locations.append(parseCandidate(candidate.toObject()));
            if (m_debug)
                qDebug() << Q_FUNC_INFO << "candidate:" << candidate.toObject()
                         << "coordinate:" << locations.last().coordinate()
                         << "extent:" << locations.last().boundingBox();
        }
    } else {
        locations.append(parseAddress(answer));
    }
    setLocations(locations);
    setFinished(true);
}

QGeoLocation TerrixGeoCodeReply::parseCandidate(const QJsonObject& candidate)
{
    const QJsonObject location = candidate.value(QLatin1String("location")).toObject();
    QGeoRectangle box;
    if (candidate.contains(QLatin1String("extent"))) {
        const QJsonObject extent = candidate.value(QLatin1String("extent")).toObject();
        box.setBottomLeft(QGeoCoordinate(
            extent.value(QLatin1String("ymin")).toDouble(), extent.value(QLatin1String("xmin")).toDouble()));
        box.setTopRight(QGeoCoordinate(
            extent.value(QLatin1String("ymax")).toDouble(), extent.value(QLatin1String("xmax")).toDouble()));
    }

    const QJsonObject attributes = candidate.value(QLatin1String("attributes")).toObject();
    QGeoAddress address;
    address.setText(candidate.value(QLatin1String("address")).toString());
    address.setCountry(attributes.value(QLatin1String("Country")).toString());
    // A country name is no country code: only a "CountryCode" field gives one.
    address.setCountryCode(attributes.value(QLatin1String("CountryCode")).toString());
    address.setState(attributes.value(QLatin1String("Region")).toString());
    address.setCity(attributes.value(QLatin1String("City")).toString());
    address.setDistrict(attributes.value(QLatin1String("Subregion")).toString());
    address.setPostalCode(attributes.value(QLatin1String("Postal")).toString());

    QGeoLocation result;
    result.setCoordinate(
        QGeoCoordinate(location.value(QLatin1String("y")).toDouble(), location.value(QLatin1String("x")).toDouble()));
    result.setBoundingBox(box);
    result.setAddress(address);
    return result;
}

QGeoLocation TerrixGeoCodeReply::parseAddress(const QJsonObject& answer)
{
    const QJsonObject fields = answer.value(QLatin1String("address")).toObject();
    const QJsonObject location = answer.value(QLatin1String("location")).toObject();
    QGeoAddress address;
    address.setCountryCode(fields.value(QLatin1String("CountryCode")).toString());
    address.setState(fields.value(QLatin1String("Region")).toString());
    address.setCity(fields.value(QLatin1String("City")).toString());
    address.setDistrict(fields.value(QLatin1String("Subregion")).toString());
    address.setPostalCode(fields.value(QLatin1String("Postal")).toString());
    address.setStreet(fields.value(QLatin1String("Address")).toString());

    QGeoLocation result;
    result.setCoordinate(
        QGeoCoordinate(location.value(QLatin1String("y")).toDouble(), location.value(QLatin1String("x")).toDouble()));
    result.setAddress(address);
    return result;
}
