#pragma once

#include "core/Object.h"
#include "geometry/SpatialReference.h"

#include <QList>

namespace VexaRuntimeQt {

class Batch_geocode_result_impl;
class LocatorGeocodeResult;

// The candidates of a batch of addresses. It does not own them: whoever
// takes the batch result takes its location objects too, and deleting the
// batch result leaves them alive.
class BatchGeocodeResult : public Object
{
    Q_OBJECT

public:
    explicit BatchGeocodeResult(QObject* parent = nullptr);
    ~BatchGeocodeResult() override;

    QList<LocatorGeocodeResult*> locations() const;
    void setLocations(const QList<LocatorGeocodeResult*>& locations);
    SpatialReference spatialReference() const;
    void setSpatialReference(const SpatialReference& spatialReference);

    // "locations" (new results without Qt parent; the list held before is
    // let go, not deleted) and "spatialReference", not handed to them.
    void fromJson(const QString& json);

    Batch_geocode_result_impl* get_impl() const { return m_impl; }

private:
    Batch_geocode_result_impl* m_impl;
};

} // namespace VexaRuntimeQt
