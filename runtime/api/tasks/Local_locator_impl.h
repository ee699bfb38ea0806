#pragma once

#include "tasks/LocatorSettings.h"
#include "tasks/Locator_impl.h"

#include <QString>

#include <memory>

namespace Vexa_runtimecore::Geocoding {
class Geocoder;
}

namespace VexaRuntimeQt {

class Envelope;

// A locator over a locator file on the device, searched by the engine's
// geocoder without any network access. The engine locator guards its own
// state, so background operations share it; the members are written only
// by the constructor.
class Local_locator_impl : public Locator_impl
{
    Q_OBJECT

public:
    // Opens the file when one exists at the path; a file the engine refuses
    // is logged ("Geocode exception" or "Exception.") and leaves the locator
    // uninitialized.
    Local_locator_impl(const QString& path, const LocatorSettings& settings, QObject* parent);
    explicit Local_locator_impl(QObject* parent);
    ~Local_locator_impl() override;

    QString path() const { return path_; }
    LocatorSettings settings() const { return settings_; }

    LocatorServiceInfo locatorServiceInfo() override;
    QList<LocatorGeocodeResult*> geocodeAndWait(const QMap<QString, QString>& addressFields,
        const QStringList& outFields, const SpatialReference& outSR) override;
    BatchGeocodeResult* batchGeocodeAndWait(
        const QList<QMap<QString, QString>>& addresses, const SpatialReference& outSR) override;
    QList<LocatorGeocodeResult*> findAndWait(const LocatorFindParameters& parameters) override;
    LocatorReverseGeocodeResult* reverseGeocodeAndWait(
        const Point& location, double distance, const SpatialReference& outSR) override;

private:
    enum class Search_mode { find, geocode, batch };

    QList<LocatorGeocodeResult*> search_candidates(Search_mode mode, const QMap<QString, QString>& input,
        const QStringList& outFields, const Envelope& searchExtent, const SpatialReference& outSR, int maximum);
    // The output reference when one is set, else the locator's own.
    SpatialReference result_spatial_reference(const SpatialReference& outSR) const;
    // The message with the empty error, then the operation's own error
    // (code -1, that message) when one is given.
    void fail(const QString& message, void (Locator_impl::*own_error)(const ServiceError&));

    std::unique_ptr<Vexa_runtimecore::Geocoding::Geocoder> locator_;
    QString path_;
    LocatorSettings settings_;
};

} // namespace VexaRuntimeQt
