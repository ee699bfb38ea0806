#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "tasks/BatchGeocodeResult.h"
#include "tasks/LocatorFindParameters.h"
#include "tasks/LocatorGeocodeResult.h"
#include "tasks/LocatorReverseGeocodeResult.h"
#include "tasks/LocatorServiceInfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace VexaRuntimeQt {

class Locator_impl;

// Turns addresses into places and places into addresses, against a locator
// file (LocalLocator) or a geocoding service (ServiceLocator). Each search
// runs in the background (reported by signal; the receiver of the
// completion owns the results) or blocking (the AndWait forms: the caller
// owns what they return, and the completion signal they also emit, with
// the same pointers, only lends them). Destroying a locator waits for its
// background work and hands the answers it had queued to their receivers
// first: dropped with the locator, their results would have no owner.
class Locator : public Object
{
    Q_OBJECT

public:
    ~Locator() override;

    virtual LocatorServiceInfo locatorServiceInfo();
    virtual QList<LocatorGeocodeResult*> geocodeAndWait(
        const QVariantMap& addressFields, const QStringList& outFields, const SpatialReference& outSR);
    virtual BatchGeocodeResult* batchGeocodeAndWait(const QList<QVariantMap>& addresses, const SpatialReference& outSR);
    virtual QList<LocatorGeocodeResult*> findAndWait(const LocatorFindParameters& parameters);
    virtual LocatorReverseGeocodeResult* reverseGeocodeAndWait(
        const Point& location, double distance, const SpatialReference& outSR);

    void geocode(const QVariantMap& addressFields, const QStringList& outFields, const SpatialReference& outSR);
    void batchGeocode(const QList<QVariantMap>& addresses, const SpatialReference& outSR);
    void find(const LocatorFindParameters& parameters);
    void reverseGeocode(const Point& location, double distance, const SpatialReference& outSR);

    Locator_impl* get_impl() const { return m_impl; }

signals:
    void geocodeComplete(const QList<VexaRuntimeQt::LocatorGeocodeResult*>& results);
    void batchGeocodeComplete(VexaRuntimeQt::BatchGeocodeResult* result);
    void findComplete(const QList<VexaRuntimeQt::LocatorGeocodeResult*>& result);
    void reverseGeocodeComplete(VexaRuntimeQt::LocatorReverseGeocodeResult* result);
    void geocodeError(const QString& message, const VexaRuntimeQt::ServiceError& error);
    void findError(const VexaRuntimeQt::ServiceError& error);
    void geocodeError(const VexaRuntimeQt::ServiceError& error);
    void reverseGeocodeError(const VexaRuntimeQt::ServiceError& error);
    void batchGeocodeError(const VexaRuntimeQt::ServiceError& error);

protected:
    // Adopts the implementation (made without Qt parent) and wires its
    // signals to these.
    Locator(Locator_impl* impl, QObject* parent);

private:
    Locator_impl* m_impl;
};

} // namespace VexaRuntimeQt
