#pragma once

#include "geometry/GeometryType.h"
#include "geometry/SpatialReference.h"
#include "tasks/GPParameter.h"

#include <QList>

namespace VexaRuntimeQt {

class GPMapImage;
class GP_feature_record_set_layer_impl;
class Graphic;

// A geoprocessing parameter holding features of one geometry type as
// graphics (those it read it owns), and perhaps an image the service drew of them.
class GPFeatureRecordSetLayer : public GPParameter
{
    Q_OBJECT

public:
    // Without name or data type (a route's layers).
    explicit GPFeatureRecordSetLayer(QObject* parent = nullptr);
    explicit GPFeatureRecordSetLayer(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPFeatureRecordSetLayer(GP_feature_record_set_layer_impl* impl, QObject* parent);
    ~GPFeatureRecordSetLayer() override;

    QList<Graphic*> graphics() const;
    // Held, not owned (the caller keeps it alive); null is ignored.
    void addGraphic(Graphic* graphic);
    GeometryType geometryType() const;
    void setGeometryType(GeometryType type);
    SpatialReference spatialReference() const;
    GPMapImage* mapImage() const;
    bool exceededTransferLimit() const;

private:
    GP_feature_record_set_layer_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
