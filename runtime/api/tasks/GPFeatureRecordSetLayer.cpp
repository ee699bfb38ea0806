#include "tasks/GPFeatureRecordSetLayer.h"

#include "tasks/GP_feature_record_set_layer_impl.h"

namespace VexaRuntimeQt {

GPFeatureRecordSetLayer::GPFeatureRecordSetLayer(QObject* parent)
    : GPFeatureRecordSetLayer(new GP_feature_record_set_layer_impl(QString(), nullptr), parent)
{ }

GPFeatureRecordSetLayer::GPFeatureRecordSetLayer(const QString& paramName, QObject* parent)
    : GPFeatureRecordSetLayer(new GP_feature_record_set_layer_impl, parent)
{
    setParamName(paramName);
}

GPFeatureRecordSetLayer::GPFeatureRecordSetLayer(GP_feature_record_set_layer_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPFeatureRecordSetLayer::~GPFeatureRecordSetLayer() = default;

GP_feature_record_set_layer_impl* GPFeatureRecordSetLayer::kind_impl() const
{
    return static_cast<GP_feature_record_set_layer_impl*>(get_impl());
}

QList<Graphic*> GPFeatureRecordSetLayer::graphics() const
{
    return kind_impl()->graphics();
}

void GPFeatureRecordSetLayer::addGraphic(Graphic* graphic)
{
    kind_impl()->add_graphic(graphic);
}

GeometryType GPFeatureRecordSetLayer::geometryType() const
{
    return kind_impl()->geometry_type();
}

void GPFeatureRecordSetLayer::setGeometryType(GeometryType type)
{
    kind_impl()->set_geometry_type(type);
}

SpatialReference GPFeatureRecordSetLayer::spatialReference() const
{
    return kind_impl()->spatial_reference();
}

GPMapImage* GPFeatureRecordSetLayer::mapImage() const
{
    return kind_impl()->map_image();
}

bool GPFeatureRecordSetLayer::exceededTransferLimit() const
{
    return kind_impl()->exceeded_transfer_limit();
}

} // namespace VexaRuntimeQt
