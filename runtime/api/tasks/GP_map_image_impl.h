#pragma once

#include "core/Object_impl.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"

#include <QUrl>

namespace VexaRuntimeQt {

// A service's "mapImage": where the image is, its size, extent and scale.
class GP_map_image_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit GP_map_image_impl(QObject* parent = nullptr);
    ~GP_map_image_impl() override;

    // "href", "width", "height", "scale" (0 when they do not convert) and
    // "extent" (empty when unreadable), whose spatial reference it takes.
    void from_json(const QString& json);
    // A copy with the parent.
    GP_map_image_impl* copy(QObject* parent) const;

    QUrl href;
    int width = 0;
    int height = 0;
    Envelope extent;
    double scale = 0.0;
    SpatialReference spatial_reference;
};

} // namespace VexaRuntimeQt
