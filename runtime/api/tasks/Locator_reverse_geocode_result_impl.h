#pragma once

#include "core/Object_impl.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"

#include <QMap>
#include <QString>

namespace VexaRuntimeQt {

// The data of the address found at a point.
class Locator_reverse_geocode_result_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Locator_reverse_geocode_result_impl(QObject* parent = nullptr);
    ~Locator_reverse_geocode_result_impl() override;

    QMap<QString, QString> address_fields;
    Point location;
    SpatialReference spatial_reference;
};

} // namespace VexaRuntimeQt
