#pragma once

#include "core/Object_impl.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"

#include <QMap>
#include <QString>

namespace VexaRuntimeQt {

// The data of one geocode candidate.
class Locator_geocode_result_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Locator_geocode_result_impl(QObject* parent = nullptr);
    ~Locator_geocode_result_impl() override;

    QString address;
    // 0 until a reply or a locator gives one.
    int score = 0;
    Envelope extent;
    QMap<QString, QString> attributes;
    Point location;
    SpatialReference spatial_reference;
};

} // namespace VexaRuntimeQt
