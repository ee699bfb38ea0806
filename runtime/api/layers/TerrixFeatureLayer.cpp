/*
 * Public face of a feature layer: calls are forwarded to one Terrix_feature_layer_impl, and that
 * object's signals are passed on as this class's own. Each constructor builds the implementation
 * in a different way, hands it to the base class and ends in connect_impl, which registers the
 * signal types and joins the signals. Queries and selections report through those complete and
 * error signals rather than through a return value, so connect_impl has to run before the first
 * request.
 */
#include "layers/TerrixFeatureLayer.h"

#include "layers/Terrix_feature_layer_impl.h"

#include "features/FeatureSet.h"
#include "network/UserCredentials.h"
#include "query/RelatedRecordSet.h"

#include <QMetaType>

namespace VexaRuntimeQt {

namespace {

// Runs in the base class initialiser, before the layer itself is constructed, so it is a free
// function and not a method.
Terrix_feature_layer_impl* service_impl(
    const QString& url, UserCredentials* credentials, RenderingMode mode, bool advanced, double offset)
{
    auto* impl = new Terrix_feature_layer_impl(url, mode, advanced, offset, nullptr);
    // Credentials go in before the layer gets hold of the implementation; null skips the call.
    if (credentials)
        impl->set_credentials(credentials);
    return impl;
}

// Once per process: the types the signals carry across threads.
void register_signal_types()
{
    using Edit_results = QVector<QList<FeatureEditResult>>;
    // A queued signal can only copy arguments of registered types. The check and the registration
    // use one string, spelt as Qt normalises it, with a space between the closing brackets; a
    // different spelling would not be found.
    if (QMetaType::type("QVector<QList<VexaRuntimeQt::FeatureEditResult> >") == QMetaType::UnknownType)
        qRegisterMetaType<Edit_results>("QVector<QList<VexaRuntimeQt::FeatureEditResult> >");
    // QML and QVariant walk the results as a list of lists.
    if (!QMetaType::hasRegisteredConverterFunction(
            qMetaTypeId<Edit_results>(), qMetaTypeId<QtMetaTypePrivate::QSequentialIterableImpl>()))
        QMetaType::registerConverter<Edit_results, QtMetaTypePrivate::QSequentialIterableImpl>(
            QtMetaTypePrivate::QSequentialIterableConvertFunctor<Edit_results>());
    // Looked up by name first, so the second and later layers skip the registration.
    if (QMetaType::type("AttachmentInfo") == QMetaType::UnknownType)
        qRegisterMetaType<AttachmentInfo>("AttachmentInfo");
    // Only the pointer is copied into a queued signal, so sender and receiver deal with the same
    // set.
    if (QMetaType::type("FeatureSet*") == QMetaType::UnknownType)
        qRegisterMetaType<FeatureSet*>("FeatureSet*");
    if (QMetaType::type("VexaRuntimeQt::ServiceError") == QMetaType::UnknownType)
        qRegisterMetaType<ServiceError>("VexaRuntimeQt::ServiceError");
    // As with feature sets, the pointer travels and not the records.
    if (QMetaType::type("VexaRuntimeQt::RelatedRecordSet*") == QMetaType::UnknownType)
        qRegisterMetaType<RelatedRecordSet*>("VexaRuntimeQt::RelatedRecordSet*");
}

} // namespace

TerrixFeatureLayer::TerrixFeatureLayer(const QString& url, UserCredentials* credentials, RenderingMode renderingMode,
    bool useAdvancedSymbology, double maxAllowableOffset, QObject* parent)
    : GraphicsLayer(service_impl(url, credentials, renderingMode, useAdvancedSymbology, maxAllowableOffset), parent)
{
    // The base class has taken the implementation by now, so implementation() returns it; a new
    // constructor needs this call as well.
    connect_impl();
}

// The layer definition and the features come from the caller here, in place of a service URL.
TerrixFeatureLayer::TerrixFeatureLayer(
    const QString& layerDefinition, FeatureSet* featureCollection, QueryMode mode, QObject* parent)
    : GraphicsLayer(new Terrix_feature_layer_impl(layerDefinition, featureCollection, mode, nullptr), parent)
{
    connect_impl();
}

// No URL, definition or features yet: initializeFromLayerDefinition can supply a definition
// afterwards.
TerrixFeatureLayer::TerrixFeatureLayer(QObject* parent)
    : GraphicsLayer(new Terrix_feature_layer_impl(nullptr), parent)
{
    connect_impl();
}

TerrixFeatureLayer::~TerrixFeatureLayer() = default;

// Undoes the connections before making them, so that a repeated call leaves one of each; a doubled
// connection would raise each public signal twice. The disconnects and the connects list the same
// fifteen implementation signals, and a signal added to one list belongs in the other too.
void TerrixFeatureLayer::connect_impl()
{
    Terrix_feature_layer_impl* impl = feature_implementation();
    using I = Terrix_feature_layer_impl;
    using P = TerrixFeatureLayer;
    // Names sender, signal, receiver and target, so connections made by others to the
    // implementation stay.
    const auto disconnect_pair = [impl, this](auto from, auto to) { QObject::disconnect(impl, from, this, to); };
    disconnect_pair(&I::add_attachment_complete, &P::addAttachmentComplete);
    disconnect_pair(&I::apply_edits_complete, &P::applyEditsComplete);
    disconnect_pair(&I::delete_attachments_complete, &P::deleteAttachmentsComplete);
    disconnect_pair(&I::query_attachment_infos_complete, &P::queryAttachmentInfosComplete);
    disconnect_pair(&I::query_features_complete, &P::queryFeaturesComplete);
    disconnect_pair(&I::query_related_records_complete, &P::queryRelatedRecordsComplete);
    disconnect_pair(&I::select_features_complete, &P::selectFeaturesComplete);
    disconnect_pair(&I::add_attachment_error, &P::addAttachmentError);
    disconnect_pair(&I::apply_edits_error, &P::applyEditsError);
    disconnect_pair(&I::delete_attachments_error, &P::deleteAttachmentsError);
    disconnect_pair(&I::query_attachment_infos_error, &P::queryAttachmentInfosError);
    disconnect_pair(&I::query_features_error, &P::queryFeaturesError);
    disconnect_pair(&I::query_related_records_error, &P::queryRelatedRecordsError);
    disconnect_pair(&I::select_features_error, &P::selectFeaturesError);
    disconnect_pair(&I::feature_layer_error, &P::featureLayerError);
    // This one lies within the layer itself, from one public signal to another, so the helper does
    // not fit.
    QObject::disconnect(this, &P::selectFeaturesComplete, this, &P::selectFeatureComplete);
    // Has to come before the first signal crosses threads, as Qt drops a queued call with an
    // unregistered argument type.
    register_signal_types();
    // Signal to signal: emitted in the layer's own thread it is passed on at once, from another
    // thread it is queued to the layer's thread.
    connect(impl, &I::add_attachment_complete, this, &P::addAttachmentComplete);
    connect(impl, &I::apply_edits_complete, this, &P::applyEditsComplete);
    connect(impl, &I::delete_attachments_complete, this, &P::deleteAttachmentsComplete);
    connect(impl, &I::query_attachment_infos_complete, this, &P::queryAttachmentInfosComplete);
    connect(impl, &I::query_features_complete, this, &P::queryFeaturesComplete);
    connect(impl, &I::query_related_records_complete, this, &P::queryRelatedRecordsComplete);
    connect(impl, &I::select_features_complete, this, &P::selectFeaturesComplete);
    // Seven operations have an error signal to match their complete signal; feature_layer_error
    // has no such partner.
    connect(impl, &I::add_attachment_error, this, &P::addAttachmentError);
    connect(impl, &I::apply_edits_error, this, &P::applyEditsError);
    connect(impl, &I::delete_attachments_error, this, &P::deleteAttachmentsError);
    connect(impl, &I::query_attachment_infos_error, this, &P::queryAttachmentInfosError);
    connect(impl, &I::query_features_error, this, &P::queryFeaturesError);
    connect(impl, &I::query_related_records_error, this, &P::queryRelatedRecordsError);
    connect(impl, &I::select_features_error, this, &P::selectFeaturesError);
    connect(impl, &I::feature_layer_error, this, &P::featureLayerError);
    // One finished selection raises both names. This connection is made in the constructor, so
    // direct listeners of selectFeatureComplete are called before those that join
    // selectFeaturesComplete later.
    connect(this, &P::selectFeaturesComplete, this, &P::selectFeatureComplete);
}

Terrix_feature_layer_impl* TerrixFeatureLayer::feature_implementation() const
{
    // Unchecked cast, valid since all three constructors give the base class this type. The
    // pointer is non-const although the method is const, so getters and setters share it.
    return static_cast<Terrix_feature_layer_impl*>(implementation());
}

bool TerrixFeatureLayer::initializeFromLayerDefinition(const QString& json, const RenderingMode& renderingMode)
{
    return feature_implementation()->initialize_from_layer_definition(json, renderingMode);
}

void TerrixFeatureLayer::queryFeatures(const Query& query)
{
    // Returns nothing: the result arrives with queryFeaturesComplete, a failure with
    // queryFeaturesError.
    feature_implementation()->query_features(query);
}

void TerrixFeatureLayer::selectFeatures(const Query& query, const SelectionMethod& method)
{
    // Success raises selectFeaturesComplete and selectFeatureComplete, failure
    // selectFeaturesError. The method says whether found features join the selection, replace it
    // or leave it.
    feature_implementation()->select_features(query, method);
}

void TerrixFeatureLayer::queryRelatedRecords(
    const QList<qint64>& objectIds, int relationshipId, const QStringList& outFields, bool returnGeometry)
{
    // Answered by queryRelatedRecordsComplete or queryRelatedRecordsError.
    feature_implementation()->query_related_records(objectIds, relationshipId, outFields, returnGeometry);
}

bool TerrixFeatureLayer::refresh()
{
    return feature_implementation()->refresh();
}

bool TerrixFeatureLayer::requery()
{
    return feature_implementation()->requery();
}

void TerrixFeatureLayer::clearSelection()
{
    feature_implementation()->clear_selection();
}

void TerrixFeatureLayer::clearFeatures()
{
    feature_implementation()->remove_all_graphics();
}

int TerrixFeatureLayer::addSelectedGraphic(Graphic* graphic)
{
    return int(feature_implementation()->add_selected_graphic(graphic));
}

QList<Graphic*> TerrixFeatureLayer::selectedFeatures() const
{
    return feature_implementation()->selected_features();
}

Graphic* TerrixFeatureLayer::createFeatureWithTemplate(
    const FeatureTemplate& featureTemplate, const Geometry& geometry, QObject* parent) const
{
    // This class keeps no pointer to the result and does not add it to the layer itself.
    return feature_implementation()->create_feature_with_template(featureTemplate, geometry, parent);
}

Graphic* TerrixFeatureLayer::createFeatureWithType(
    const FeatureType& type, const Geometry& geometry, QObject* parent) const
{
    return feature_implementation()->create_feature_with_type(type, geometry, parent);
}

EditCapabilities TerrixFeatureLayer::editCapabilities(Graphic* graphic) const
{
    return feature_implementation()->edit_capabilities(graphic);
}

EditFieldsInfo TerrixFeatureLayer::editFieldsInfo() const
{
    return feature_implementation()->edit_fields_info();
}

EditInfo TerrixFeatureLayer::editInfo(Graphic* graphic, ActionType action) const
{
    return feature_implementation()->edit_info(graphic, action);
}

QString TerrixFeatureLayer::definitionExpression() const
{
    return feature_implementation()->definition_expression();
}

void TerrixFeatureLayer::setDefinitionExpression(const QString& expression)
{
    feature_implementation()->set_definition_expression(expression);
}

QStringList TerrixFeatureLayer::outFields() const
{
    return feature_implementation()->out_fields();
}

void TerrixFeatureLayer::setOutFields(const QStringList& fields)
{
    feature_implementation()->set_out_fields(fields);
}

double TerrixFeatureLayer::maxAllowableOffset() const
{
    return feature_implementation()->max_allowable_offset();
}

void TerrixFeatureLayer::setMaxAllowableOffset(double offset)
{
    feature_implementation()->set_max_allowable_offset(offset);
}

int TerrixFeatureLayer::bufferFactor() const
{
    return feature_implementation()->buffer_factor();
}

void TerrixFeatureLayer::setBufferFactor(int factor)
{
    feature_implementation()->set_buffer_factor(factor);
}

TimeExtent* TerrixFeatureLayer::timeInterval() const
{
    return feature_implementation()->time_interval();
}

void TerrixFeatureLayer::setTimeInterval(TimeExtent* interval)
{
    // The pointer is passed on as it is, null included; no copy is made here.
    feature_implementation()->set_time_interval(interval);
}

QueryMode TerrixFeatureLayer::operationMode() const
{
    // The numbers behind both types must agree: 0 on demand, 1 selection only, 2 snapshot.
    return QueryMode(feature_implementation()->operation_mode());
}

void TerrixFeatureLayer::setOperationMode(QueryMode mode)
{
    feature_implementation()->set_operation_mode(mode);
}

bool TerrixFeatureLayer::useAdvancedSymbology() const
{
    return feature_implementation()->use_advanced_symbology();
}

void TerrixFeatureLayer::setUseAdvancedSymbology(bool use)
{
    feature_implementation()->set_use_advanced_symbology(use);
}

void TerrixFeatureLayer::setDynamicLayerInfo(DynamicLayerInfo* info)
{
    feature_implementation()->set_dynamic_layer_info(info);
}

bool TerrixFeatureLayer::isEditable() const
{
    return feature_implementation()->is_editable();
}

bool TerrixFeatureLayer::isTable() const
{
    return feature_implementation()->is_table();
}

bool TerrixFeatureLayer::isTimeAware() const
{
    return feature_implementation()->is_time_aware();
}

QString TerrixFeatureLayer::capabilities() const
{
    return feature_implementation()->capabilities();
}

QString TerrixFeatureLayer::displayField() const
{
    return feature_implementation()->display_field();
}

QString TerrixFeatureLayer::objectIdField() const
{
    return feature_implementation()->object_id_field();
}

QString TerrixFeatureLayer::typeIdField() const
{
    return feature_implementation()->type_id_field();
}

GeometryType TerrixFeatureLayer::geometryType() const
{
    return feature_implementation()->geometry_type();
}

QList<Field> TerrixFeatureLayer::fields() const
{
    // A list by value: adding or removing entries in it does not touch the layer.
    return feature_implementation()->fields();
}

QList<FeatureType> TerrixFeatureLayer::types() const
{
    return feature_implementation()->types();
}

QList<FeatureTemplate> TerrixFeatureLayer::templates() const
{
    return feature_implementation()->templates();
}

QList<LayerRelationship> TerrixFeatureLayer::relationships() const
{
    return feature_implementation()->relationships();
}

bool TerrixFeatureLayer::hasM() const
{
    return feature_implementation()->has_m();
}

double TerrixFeatureLayer::defaultZ() const
{
    return feature_implementation()->default_z();
}

bool TerrixFeatureLayer::isDefaultZEnabled() const
{
    return feature_implementation()->is_default_z_enabled();
}

bool TerrixFeatureLayer::isAllowGeometryUpdates() const
{
    return feature_implementation()->is_allow_geometry_updates();
}

TimeInfo* TerrixFeatureLayer::timeInfo() const
{
    // Whatever the implementation returns is passed on unchecked, so a null comes through to the
    // caller.
    return feature_implementation()->time_info();
}

TimeExtent* TerrixFeatureLayer::timeExtent() const
{
    // Read separately from timeInterval; this class offers a setter for the interval but none for
    // this extent.
    return feature_implementation()->time_extent();
}

OwnershipBasedAccessControlForFeatures TerrixFeatureLayer::ownershipBasedAccessControlForFeatures() const
{
    return feature_implementation()->ownership_based_access_control();
}

} // namespace VexaRuntimeQt
