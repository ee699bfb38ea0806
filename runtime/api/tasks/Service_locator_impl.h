#pragma once

#include "network/Running_requests.h"
#include "tasks/Locator_impl.h"

#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

class UserCredentials;

// A locator over a geocoding service's REST operations:
// "/findAddressCandidates", "/geocodeAddresses", "/find", "/reverseGeocode"
// and the service's own description.
class Service_locator_impl : public Locator_impl
{
    Q_OBJECT

public:
    // Credentials null: the locator makes its own, as its child.
    Service_locator_impl(const QString& url, UserCredentials* credentials, QObject* parent);
    explicit Service_locator_impl(QObject* parent);
    ~Service_locator_impl() override;

    QString url() const { return url_; }
    UserCredentials* credentials() const { return credentials_; }

    LocatorServiceInfo locatorServiceInfo() override;
    QList<LocatorGeocodeResult*> geocodeAndWait(
        const QMap<QString, QString>& addressFields, const QStringList& outFields, const SpatialReference& outSR) override;
    BatchGeocodeResult* batchGeocodeAndWait(
        const QList<QMap<QString, QString>>& addresses, const SpatialReference& outSR) override;
    QList<LocatorGeocodeResult*> findAndWait(const LocatorFindParameters& parameters) override;
    LocatorReverseGeocodeResult* reverseGeocodeAndWait(
        const Point& location, double distance, const SpatialReference& outSR) override;

    // The request URLs, items in their order (the network layer adds "f").
    QUrl geocode_url(
        const QMap<QString, QString>& addressFields, const QStringList& outFields, const SpatialReference& outSR) const;
    QUrl batch_geocode_url(const QList<QMap<QString, QString>>& addresses, const SpatialReference& outSR) const;
    QUrl find_url(const LocatorFindParameters& parameters) const;
    QUrl reverse_geocode_url(const Point& location, double distance, const SpatialReference& outSR) const;

private:
    // The reply, or empty after the error signals (the first with the
    // message, then the operation's own when one is given).
    QString request(const QUrl& url, void (Locator_impl::*own_error)(const ServiceError&), bool& failed);
    // Candidates of "candidates" or "locations", given the reply's spatial
    // reference.
    QList<LocatorGeocodeResult*> read_candidates(const QString& reply, const QString& key) const;

    const QString url_;
    UserCredentials* credentials_;
    Running_requests requests_;
};

} // namespace VexaRuntimeQt
