#include "data/GeodatabaseFeatureServiceTable.h"

#include "data/Geodatabase_feature_service_table_impl.h"
#include "features/Query.h"
#include "geometry/Geometry.h"

namespace VexaRuntimeQt {

GeodatabaseFeatureServiceTable::GeodatabaseFeatureServiceTable(QObject* parent)
    : GeodatabaseFeatureTable(new Geodatabase_feature_service_table_impl, parent)
{
    qRegisterMetaType<QList<VexaRuntimeQt::GeodatabaseEditError>>("QList<VexaRuntimeQt::GeodatabaseEditError>");
    qRegisterMetaType<VexaRuntimeQt::FeatureResult*>("VexaRuntimeQt::FeatureResult*");
    relay_signal(get_service_table_impl(), &Geodatabase_feature_service_table_impl::apply_feature_edits_complete, this,
        &GeodatabaseFeatureServiceTable::applyFeatureEditsComplete);
    relay_signal(get_service_table_impl(), &Geodatabase_feature_service_table_impl::apply_attachment_edits_complete,
        this, &GeodatabaseFeatureServiceTable::applyAttachmentEditsComplete);
    relay_signal(get_service_table_impl(), &Geodatabase_feature_service_table_impl::query_service_features_complete,
        this, &GeodatabaseFeatureServiceTable::queryServiceFeaturesComplete);
    relay_signal(get_service_table_impl(), &Geodatabase_feature_service_table_impl::query_service_features_error, this,
        &GeodatabaseFeatureServiceTable::queryServiceFeaturesError);
}

GeodatabaseFeatureServiceTable::GeodatabaseFeatureServiceTable(const QString& url, QObject* parent)
    : GeodatabaseFeatureServiceTable(parent)
{
    setUrl(url);
}

GeodatabaseFeatureServiceTable::~GeodatabaseFeatureServiceTable() = default;

Geodatabase_feature_service_table_impl* GeodatabaseFeatureServiceTable::get_service_table_impl() const
{
    return static_cast<Geodatabase_feature_service_table_impl*>(get_table_impl());
}

void GeodatabaseFeatureServiceTable::setUrl(const QString& url)
{
    get_service_table_impl()->set_url(url);
}

QString GeodatabaseFeatureServiceTable::url() const
{
    return get_service_table_impl()->url();
}

void GeodatabaseFeatureServiceTable::setCredentials(UserCredentials* credentials)
{
    get_service_table_impl()->set_credentials(credentials);
}

UserCredentials* GeodatabaseFeatureServiceTable::credentials() const
{
    return get_service_table_impl()->credentials();
}

void GeodatabaseFeatureServiceTable::setSpatialReference(const SpatialReference& spatialReference)
{
    get_service_table_impl()->set_requested_spatial_reference(spatialReference);
}

void GeodatabaseFeatureServiceTable::setUseAdvancedSymbology(bool use)
{
    get_service_table_impl()->set_use_advanced_symbology(use);
}

bool GeodatabaseFeatureServiceTable::useAdvancedSymbology() const
{
    return get_service_table_impl()->use_advanced_symbology();
}

void GeodatabaseFeatureServiceTable::setBufferFactor(double factor)
{
    get_service_table_impl()->set_buffer_factor(factor);
}

double GeodatabaseFeatureServiceTable::bufferFactor() const
{
    return get_service_table_impl()->buffer_factor();
}

void GeodatabaseFeatureServiceTable::setDefinitionExpression(const QString& expression)
{
    get_service_table_impl()->set_service_definition_expression(expression);
}

QString GeodatabaseFeatureServiceTable::definitionExpression() const
{
    return get_service_table_impl()->service_definition_expression();
}

bool GeodatabaseFeatureServiceTable::isReadOnly() const
{
    return get_service_table_impl()->is_read_only();
}

void GeodatabaseFeatureServiceTable::initialize()
{
    get_service_table_impl()->initialize();
}

qint64 GeodatabaseFeatureServiceTable::lookupObjectId(const QUuid& globalId) const
{
    return get_service_table_impl()->lookup_object_id(globalId);
}

qint64 GeodatabaseFeatureServiceTable::lookupObjectId(qint64 localObjectId) const
{
    return get_service_table_impl()->lookup_object_id(localObjectId);
}

qint64 GeodatabaseFeatureServiceTable::lookupAttachmentId(qint64 localAttachmentId) const
{
    return get_service_table_impl()->uploaded_attachment_id(localAttachmentId);
}

void GeodatabaseFeatureServiceTable::applyFeatureEdits()
{
    get_service_table_impl()->apply_feature_edits();
}

void GeodatabaseFeatureServiceTable::applyAttachmentEdits()
{
    get_service_table_impl()->apply_attachment_edits();
}

void GeodatabaseFeatureServiceTable::refreshFeatures(bool preserveEdits)
{
    get_service_table_impl()->refresh_features(preserveEdits, Geometry());
}

void GeodatabaseFeatureServiceTable::queryServiceFeatures(const Query& query)
{
    get_service_table_impl()->query_service_features(query);
}

} // namespace VexaRuntimeQt
