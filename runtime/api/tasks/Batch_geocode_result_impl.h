#pragma once

#include "core/Object_impl.h"
#include "geometry/SpatialReference.h"

#include <QList>

namespace VexaRuntimeQt {

class LocatorGeocodeResult;

// The data of a batch geocode: the candidates of every address, which it
// does not own.
class Batch_geocode_result_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Batch_geocode_result_impl(QObject* parent = nullptr);
    ~Batch_geocode_result_impl() override;

    SpatialReference spatial_reference;
    QList<LocatorGeocodeResult*> locations;
};

} // namespace VexaRuntimeQt
