#include "features/FeatureLayerInfo.h"

#include "features/DrawingInfo.h"
#include "features/Feature_layer_info_impl.h"
#include "geometry/geometry_type_names.h"

namespace VexaRuntimeQt {

FeatureLayerInfo::FeatureLayerInfo(QObject* parent)
    : FeatureLayerInfo(new Feature_layer_info_impl(), parent)
{ }

FeatureLayerInfo::FeatureLayerInfo(Feature_layer_info_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    m_impl->setParent(this);
}

FeatureLayerInfo::~FeatureLayerInfo() = default;

FeatureLayerInfo* FeatureLayerInfo::clone(QObject* parent) const
{
    return new FeatureLayerInfo(m_impl->clone(), parent);
}

void FeatureLayerInfo::setUrl(const QString& url)
{
    m_impl->url = url;
}

void FeatureLayerInfo::setJson(const QString& json)
{
    m_impl->read_json(json, QString());
}

QString FeatureLayerInfo::toString() const
{
    return QStringLiteral("FeatureLayerInfo [featureLayerId=%1, name=%2, url=%3, type=%4, geometryType=%5]")
        .arg(QString::number(m_impl->id), m_impl->name, m_impl->url, m_impl->type, m_impl->geometry_type);
}

int FeatureLayerInfo::featureLayerId() const
{
    return m_impl->id;
}

QString FeatureLayerInfo::name() const
{
    return m_impl->name;
}

QString FeatureLayerInfo::url() const
{
    return m_impl->url;
}

QString FeatureLayerInfo::type() const
{
    return m_impl->type;
}

QString FeatureLayerInfo::definitionExpression() const
{
    return m_impl->definition_expression;
}

double FeatureLayerInfo::minScale() const
{
    return m_impl->min_scale;
}

double FeatureLayerInfo::maxScale() const
{
    return m_impl->max_scale;
}

bool FeatureLayerInfo::defaultVisible() const
{
    return m_impl->default_visibility;
}

int FeatureLayerInfo::parentLayerId() const
{
    return m_impl->parent_layer_id;
}

QList<int> FeatureLayerInfo::subLayerIds() const
{
    return m_impl->sub_layer_ids;
}

GeometryType FeatureLayerInfo::geometryType() const
{
    return geometry_type_from_string(m_impl->geometry_type);
}

QString FeatureLayerInfo::geometryTypeString() const
{
    return m_impl->geometry_type;
}

Geometry FeatureLayerInfo::extent() const
{
    return m_impl->extent;
}

QList<Field> FeatureLayerInfo::fields() const
{
    return m_impl->fields;
}

Field FeatureLayerInfo::field(const QString& name) const
{
    return m_impl->field(name);
}

QString FeatureLayerInfo::objectIdField() const
{
    return m_impl->object_id_field;
}

QString FeatureLayerInfo::globalIdField() const
{
    return m_impl->global_id_field;
}

QString FeatureLayerInfo::typeIdField() const
{
    return m_impl->type_id_field;
}

QString FeatureLayerInfo::displayField() const
{
    return m_impl->display_field;
}

EditFieldsInfo FeatureLayerInfo::editFieldsInfo() const
{
    return m_impl->edit_fields_info;
}

QList<FeatureType> FeatureLayerInfo::subTypes() const
{
    return m_impl->feature_types();
}

FeatureType FeatureLayerInfo::featureType(const QString& typeId) const
{
    return m_impl->feature_type(typeId);
}

QList<FeatureTemplate> FeatureLayerInfo::templates() const
{
    return m_impl->templates;
}

bool FeatureLayerInfo::allowGeometryUpdates() const
{
    return m_impl->allow_geometry_updates;
}

bool FeatureLayerInfo::isDataVersioned() const
{
    return m_impl->data_versioned;
}

bool FeatureLayerInfo::supportsRollbackOnFailureParameter() const
{
    return m_impl->supports_rollback_on_failure_parameter;
}

bool FeatureLayerInfo::supportsStatistics() const
{
    return m_impl->supports_statistics;
}

bool FeatureLayerInfo::supportsAdvancedQueries() const
{
    return m_impl->supports_advanced_queries;
}

bool FeatureLayerInfo::hasAttachments() const
{
    return m_impl->has_attachments;
}

bool FeatureLayerInfo::hasZ() const
{
    return m_impl->has_z;
}

bool FeatureLayerInfo::hasM() const
{
    return m_impl->has_m;
}

bool FeatureLayerInfo::isDefaultZEnabled() const
{
    return m_impl->enable_z_defaults;
}

double FeatureLayerInfo::defaultZ() const
{
    return m_impl->z_default;
}

QString FeatureLayerInfo::capabilities() const
{
    return m_impl->capabilities;
}

Renderer* FeatureLayerInfo::renderer() const
{
    return m_impl->drawing_info ? m_impl->drawing_info->renderer() : nullptr;
}

DrawingInfo* FeatureLayerInfo::drawingInfo() const
{
    return m_impl->drawing_info;
}

QList<LayerRelationship> FeatureLayerInfo::relationships() const
{
    return m_impl->relationships;
}

TimeInfo* FeatureLayerInfo::timeInfo() const
{
    return m_impl->time_info;
}

OwnershipBasedAccessControlForFeatures FeatureLayerInfo::ownershipBasedAccessControlForFeatures() const
{
    return m_impl->ownership_based_access_control;
}

} // namespace VexaRuntimeQt
