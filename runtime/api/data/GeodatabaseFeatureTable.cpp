#include "data/GeodatabaseFeatureTable.h"

#include "data/FeatureResult.h"
#include "data/GeodatabaseFeature.h"
#include "data/Geodatabase_feature_table_impl.h"

namespace VexaRuntimeQt {

GeodatabaseFeatureTable::GeodatabaseFeatureTable(QObject* parent)
    : GeodatabaseFeatureTable(new Geodatabase_feature_table_impl(nullptr), parent)
{ }

GeodatabaseFeatureTable::GeodatabaseFeatureTable(Geodatabase_feature_table_impl* impl, QObject* parent)
    : FeatureTable(impl, parent)
{
    qRegisterMetaType<QList<VexaRuntimeQt::AttachmentInfo>>("QList<VexaRuntimeQt::AttachmentInfo>");
    qRegisterMetaType<QMap<qint64, VexaRuntimeQt::FeatureResult*>>("QMap<qint64, VexaRuntimeQt::FeatureResult*>");
    qRegisterMetaType<VexaRuntimeQt::ServiceError>("VexaRuntimeQt::ServiceError");
    relay_signal(impl, &Geodatabase_feature_table_impl::query_related_complete, this,
        &GeodatabaseFeatureTable::queryRelatedComplete);
    relay_signal(
        impl, &Geodatabase_feature_table_impl::query_related_error, this, &GeodatabaseFeatureTable::queryRelatedError);
    relay_signal(impl, &Feature_table_impl::query_attachment_infos_complete, this,
        &GeodatabaseFeatureTable::queryAttachmentInfosComplete);
    relay_signal(impl, &Feature_table_impl::query_attachment_infos_error, this,
        &GeodatabaseFeatureTable::queryAttachmentInfosError);
}

GeodatabaseFeatureTable::~GeodatabaseFeatureTable() = default;

// Made only over a Geodatabase_feature_table_impl.
Geodatabase_feature_table_impl* GeodatabaseFeatureTable::get_table_impl() const
{
    return static_cast<Geodatabase_feature_table_impl*>(get_impl());
}

void GeodatabaseFeatureTable::setGeodatabaseTable(Geodatabase* geodatabase, int layerId)
{
    get_table_impl()->set_geodatabase_layer(geodatabase, layerId);
}

void GeodatabaseFeatureTable::setGeodatabaseTable(Geodatabase* geodatabase, const QString& tableName)
{
    get_table_impl()->set_geodatabase_table(geodatabase, tableName);
}

int GeodatabaseFeatureTable::featureServiceLayerId() const
{
    return get_table_impl()->layer_id();
}

QString GeodatabaseFeatureTable::featureServiceLayerName() const
{
    return get_table_impl()->table_name();
}

QString GeodatabaseFeatureTable::capabilities() const
{
    return get_table_impl()->capabilities();
}

QString GeodatabaseFeatureTable::defaultDefinitionExpression() const
{
    return get_table_impl()->definition_expression();
}

QString GeodatabaseFeatureTable::displayField() const
{
    return get_table_impl()->display_field();
}

QString GeodatabaseFeatureTable::globalIdField() const
{
    return get_table_impl()->global_id_field();
}

QString GeodatabaseFeatureTable::objectIdField() const
{
    return get_table_impl()->object_id_field();
}

QString GeodatabaseFeatureTable::typeIdField() const
{
    return get_table_impl()->type_id_field();
}

GeometryType GeodatabaseFeatureTable::geometryType() const
{
    return get_table_impl()->geometry_type();
}

bool GeodatabaseFeatureTable::hasAttachments() const
{
    return get_table_impl()->has_attachments();
}

bool GeodatabaseFeatureTable::isAllowGeometryUpdates() const
{
    return get_table_impl()->allow_geometry_updates();
}

bool GeodatabaseFeatureTable::isTable() const
{
    return true;
}

EditFieldsInfo GeodatabaseFeatureTable::editFieldsInfo() const
{
    return get_table_impl()->edit_fields_info();
}

OwnershipBasedAccessControlForFeatures GeodatabaseFeatureTable::ownershipBasedAccessControlForFeatures() const
{
    return get_table_impl()->ownership_based_access_control();
}

QList<Field> GeodatabaseFeatureTable::editableAttributeFields() const
{
    return get_table_impl()->editable_attribute_fields();
}

QList<FeatureType> GeodatabaseFeatureTable::featureTypes() const
{
    return get_table_impl()->feature_types();
}

QList<FeatureTemplate> GeodatabaseFeatureTable::featureTemplates() const
{
    return get_table_impl()->feature_templates();
}

FeatureType GeodatabaseFeatureTable::featureType(const QString& typeId) const
{
    return get_table_impl()->feature_type(typeId);
}

QList<Relationship> GeodatabaseFeatureTable::relationships() const
{
    return get_table_impl()->relationships();
}

bool GeodatabaseFeatureTable::checkFeatureExists(qint64 featureId)
{
    return get_table_impl()->check_feature_exists(featureId);
}

GeodatabaseFeature* GeodatabaseFeatureTable::createNewFeature(QObject* parent)
{
    return get_table_impl()->create_new_feature(parent);
}

GeodatabaseFeature* GeodatabaseFeatureTable::createNewFeature(
    const QVariantMap& attributes, const Geometry& geometry, QObject* parent)
{
    return get_table_impl()->create_new_feature(attributes, geometry, parent);
}

GeodatabaseFeature* GeodatabaseFeatureTable::createFeatureWithTemplate(
    const FeatureTemplate& featureTemplate, const Geometry& geometry, QObject* parent)
{
    return get_table_impl()->create_feature_with_template(featureTemplate, geometry, parent);
}

GeodatabaseFeature* GeodatabaseFeatureTable::createFeatureWithType(
    const FeatureType& featureType, const Geometry& geometry, QObject* parent)
{
    return get_table_impl()->create_feature_with_type(featureType, geometry, parent);
}

} // namespace VexaRuntimeQt
