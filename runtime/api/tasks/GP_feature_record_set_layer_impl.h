#pragma once

#include "geometry/GeometryType.h"
#include "geometry/SpatialReference.h"
#include "tasks/GP_parameter_impl.h"

#include <QList>

namespace VexaRuntimeQt {

class GPMapImage;
class Graphic;

// The value of a "GPFeatureRecordSetLayer" parameter: graphics of one
// geometry type and spatial reference, perhaps the image a service drew of
// them, and whether the service held some back. The graphics and the image
// are its children.
class GP_feature_record_set_layer_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_feature_record_set_layer_impl(QObject* parent = nullptr);
    // For a layer without name or data type.
    GP_feature_record_set_layer_impl(const QString& data_type, QObject* parent);
    ~GP_feature_record_set_layer_impl() override;

    QList<Graphic*> graphics() const { return graphics_; }
    // A null graphic is ignored; the first graphic's spatial reference
    // becomes the layer's when it has none.
    void add_graphic(Graphic* graphic);
    GeometryType geometry_type() const { return geometry_type_; }
    void set_geometry_type(GeometryType type) { geometry_type_ = type; }
    SpatialReference spatial_reference() const { return spatial_reference_; }
    GPMapImage* map_image() const { return map_image_; }
    bool exceeded_transfer_limit() const { return exceeded_transfer_limit_; }

    void fromJson(const QString& json) override;
    // "exceededTransferLimit" as a bool.
    QVariantMap generateRequestParams() const override;
    // "geometryType", "spatialReference" {"wkid"} and "features", each only
    // when there is one.
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    QList<Graphic*> graphics_;
    GeometryType geometry_type_ = GeometryType(0);
    SpatialReference spatial_reference_;
    GPMapImage* map_image_ = nullptr;
    bool exceeded_transfer_limit_ = false;
};

} // namespace VexaRuntimeQt
