#pragma once

#include "core/Object.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"

#include <QUrl>

namespace VexaRuntimeQt {

class GP_map_image_impl;

// An image a service drew for a result: its address, size, extent and
// scale. Owns its implementation.
class GPMapImage : public Object
{
    Q_OBJECT

public:
    explicit GPMapImage(QObject* parent = nullptr);
    // Adopts the implementation.
    GPMapImage(GP_map_image_impl* impl, QObject* parent);
    ~GPMapImage() override;

    void fromJson(const QString& json);
    QUrl href() const;
    void setHref(const QUrl& href);
    int width() const;
    void setWidth(int width);
    int height() const;
    void setHeight(int height);
    Envelope extent() const;
    void setExtent(const Envelope& extent);
    double scale() const;
    void setScale(double scale);
    SpatialReference spatialReference() const;

    GP_map_image_impl* get_impl() const { return m_impl; }

private:
    GP_map_image_impl* m_impl;
};

} // namespace VexaRuntimeQt
