#pragma once

#include "core/Future_synchronizer.h"
#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "tasks/LocatorFindParameters.h"
#include "tasks/LocatorServiceInfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace VexaRuntimeQt {

class BatchGeocodeResult;
class LocatorGeocodeResult;
class LocatorReverseGeocodeResult;

// The work behind a locator. The AndWait operations do the whole work on
// the calling thread and emit their signals; the starters run them on Qt's
// global pool and keep the futures, which destruction waits for (cancelling
// nothing). The base does no work: each operation logs that it was called
// and answers empty.
class Locator_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Locator_impl(QObject* parent = nullptr);
    ~Locator_impl() override;

    virtual LocatorServiceInfo locatorServiceInfo();
    virtual QList<LocatorGeocodeResult*> geocodeAndWait(
        const QMap<QString, QString>& addressFields, const QStringList& outFields, const SpatialReference& outSR);
    virtual BatchGeocodeResult* batchGeocodeAndWait(
        const QList<QMap<QString, QString>>& addresses, const SpatialReference& outSR);
    virtual QList<LocatorGeocodeResult*> findAndWait(const LocatorFindParameters& parameters);
    virtual LocatorReverseGeocodeResult* reverseGeocodeAndWait(
        const Point& location, double distance, const SpatialReference& outSR);

    void geocode(const QMap<QString, QString>& addressFields, const QStringList& outFields, const SpatialReference& outSR);
    void batchGeocode(const QList<QMap<QString, QString>>& addresses, const SpatialReference& outSR);
    void find(const LocatorFindParameters& parameters);
    void reverseGeocode(const Point& location, double distance, const SpatialReference& outSR);

signals:
    void geocode_complete(const QList<VexaRuntimeQt::LocatorGeocodeResult*>& results);
    void batch_geocode_complete(VexaRuntimeQt::BatchGeocodeResult* result);
    void find_complete(const QList<VexaRuntimeQt::LocatorGeocodeResult*>& result);
    void reverse_geocode_complete(VexaRuntimeQt::LocatorReverseGeocodeResult* result);
    void geocode_error(const QString& message, const VexaRuntimeQt::ServiceError& error = ServiceError());
    void find_error(const VexaRuntimeQt::ServiceError& error = ServiceError());
    void geocode_error(const VexaRuntimeQt::ServiceError& error = ServiceError());
    void reverse_geocode_error(const VexaRuntimeQt::ServiceError& error = ServiceError());
    void batch_geocode_error(const VexaRuntimeQt::ServiceError& error = ServiceError());

protected:
    // Waits for the background operations. Each concrete implementation
    // calls it first in its destructor: a worker still running (or not yet
    // started) would otherwise reach a half-destroyed object, or the base's
    // empty operation.
    void wait_for_operations() { futures_.wait_for_finished(); }

    // The result handed to this object's thread before its signal.
    template <typename Result>
    Result* hand_over(Result* result) const
    {
        if (result && result->thread() != thread())
            result->moveToThread(thread());
        return result;
    }

private:
    Future_synchronizer futures_;
};

} // namespace VexaRuntimeQt
