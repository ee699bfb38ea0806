/*
 * Carries the settings for generating a geodatabase between QML and one runtime value,
 * m_parameters. Setters write into that value before they emit, so a slot that reads back sees the
 * new state. Layer queries also pass through m_queries, a working list that the static list
 * callbacks fill from the value, change and write back whole. A call to initialize replaces the
 * layer ids and the extent and may replace the sync model, so settings made by hand have to come
 * after it.
 */
#include "geodatabase/QmlGenerateGeodatabaseParameters.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"
#include "core/QmlUtility.h"
#include "core/variant_integers.h"
#include "geodatabase/QmlLayerQuery.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "layers/QmlFeatureServiceInfo.h"

#include "features/FeatureLayerInfo.h"
#include "features/FeatureServiceInfo.h"

using VexaRuntimeQt::GenerateGeodatabaseParameters;
using VexaRuntimeQt::LayerQuery;

QmlGenerateGeodatabaseParameters::QmlGenerateGeodatabaseParameters(QObject* parent)
    : QmlObject(parent)
{ }

QmlGenerateGeodatabaseParameters::QmlGenerateGeodatabaseParameters(
    const GenerateGeodatabaseParameters& parameters, QObject* parent)
    : QmlObject(parent)
    , m_parameters(parameters)
{ }

QmlGenerateGeodatabaseParameters::~QmlGenerateGeodatabaseParameters() = default;

GenerateGeodatabaseParameters QmlGenerateGeodatabaseParameters::rtParameters(const QVariant& value)
{
    const QVariant plain = QmlUtility::plainValue(value);
    // The flag tells whether the variant holds a pointer to a QObject class. A null pointer and an
    // object of another class both fail the cast and give default parameters.
    if (QMetaType::typeFlags(plain.userType()) & QMetaType::PointerToQObject) {
        if (auto* parameters = qobject_cast<QmlGenerateGeodatabaseParameters*>(plain.value<QObject*>()))
            return parameters->m_parameters;
        return GenerateGeodatabaseParameters();
    }
    GenerateGeodatabaseParameters parameters;
    // Only a map is parsed. A text, a number or an invalid variant leaves the parameters as they
    // were constructed.
    if (plain.userType() == QMetaType::QVariantMap)
        parameters.fromJson(QmlJsonUtility::toJsonString(plain.toMap()));
    return parameters;
}

QString QmlGenerateGeodatabaseParameters::runtimeJsonText() const
{
    return m_parameters.toJson();
}

void QmlGenerateGeodatabaseParameters::setJson(const QVariantMap& json)
{
    // The whole value is read before the first signal, so no slot sees half of it. Nothing is
    // compared, and all six signals go out even when the json changes nothing.
    m_parameters.fromJson(QmlJsonUtility::toJsonString(json));
    emit layerIdsChanged();
    emit layerQueriesChanged();
    emit extentChanged();
    emit outSpatialReferenceChanged();
    emit returnAttachmentsChanged();
    emit syncModelChanged();
}

QVariantList QmlGenerateGeodatabaseParameters::layerIds() const
{
    QVariantList ids;
    for (int id : m_parameters.layerIds())
        ids.append(id);
    return ids;
}

void QmlGenerateGeodatabaseParameters::setLayerIds(const QVariantList& ids)
{
    QList<int> values;
    // An element that is no int (a text, 4.06e46) names no layer.
    for (const QVariant& id : ids)
        if (const std::optional<int> value = VexaRuntimeQt::bounded_int32(id))
            values.append(*value);
    // Compared after the filtering: with 1 and 2 held, the list 1, "a", 2 is no change and emits
    // nothing. Order counts, so 2, 1 is a change.
    if (values == m_parameters.layerIds())
        return;
    m_parameters.setLayerIds(values);
    emit layerIdsChanged();
}

QQmlListProperty<QmlLayerQuery> QmlGenerateGeodatabaseParameters::layerQueries()
{
    // The static callbacks get no instance of their own; they find it again through list->object,
    // which is the first argument here.
    return QQmlListProperty<QmlLayerQuery>(this, nullptr, &appendQuery, &queryCount, &queryAt, &clearQueries);
}

// Appending before the list was read replaces what the parameters held.
void QmlGenerateGeodatabaseParameters::appendQuery(QQmlListProperty<QmlLayerQuery>* list, QmlLayerQuery* query)
{
    auto* parameters = static_cast<QmlGenerateGeodatabaseParameters*>(list->object);
    if (!query)
        return;
    // The list stores a LayerQuery value and not a pointer to the QML object, which may be
    // destroyed afterwards.
    parameters->m_queries.append(query->layerQuery());
    parameters->m_parameters.setLayerQueries(parameters->m_queries);
    emit parameters->layerQueriesChanged();
}

int QmlGenerateGeodatabaseParameters::queryCount(QQmlListProperty<QmlLayerQuery>* list)
{
    auto* parameters = static_cast<QmlGenerateGeodatabaseParameters*>(list->object);
    // An empty working list is filled from the parameters, so queries that came with the
    // constructor are listed too. If those are empty as well, the next call simply asks again.
    if (parameters->m_queries.isEmpty())
        parameters->m_queries = parameters->m_parameters.layerQueries();
    return parameters->m_queries.size();
}

QmlLayerQuery* QmlGenerateGeodatabaseParameters::queryAt(QQmlListProperty<QmlLayerQuery>* list, int index)
{
    auto* parameters = static_cast<QmlGenerateGeodatabaseParameters*>(list->object);
    if (parameters->m_queries.isEmpty())
        parameters->m_queries = parameters->m_parameters.layerQueries();
    // An index out of range gives a default query, not null. Since each read makes a new wrapper,
    // changing one does not write back into m_queries.
    const LayerQuery query
        = index >= 0 && index < parameters->m_queries.size() ? parameters->m_queries.at(index) : LayerQuery();
    return qmlScriptOwned(new QmlLayerQuery(query, nullptr));
}

void QmlGenerateGeodatabaseParameters::clearQueries(QQmlListProperty<QmlLayerQuery>* list)
{
    auto* parameters = static_cast<QmlGenerateGeodatabaseParameters*>(list->object);
    parameters->m_queries.clear();
    // Both lists have to be emptied together. With queries left in m_parameters, the next
    // queryCount would find m_queries empty and bring them back.
    parameters->m_parameters.setLayerQueries({});
    emit parameters->layerQueriesChanged();
}

QmlGeometry* QmlGenerateGeodatabaseParameters::extent() const
{
    const VexaRuntimeQt::Geometry extent = m_parameters.extent();
    // The plain base type stands for an extent that is not set, and QML reads it as null.
    if (extent.geometryType() == VexaRuntimeQt::GeometryTypeGeometry)
        return nullptr;
    return QmlGeometryFactory::create(extent, nullptr);
}

void QmlGenerateGeodatabaseParameters::setExtent(QmlGeometry* extent)
{
    // Null stores a default geometry. There is no comparison with the held extent, so setting the
    // same one again emits as well.
    m_parameters.setExtent(extent ? extent->geometry() : VexaRuntimeQt::Geometry());
    emit extentChanged();
}

QmlSpatialReference* QmlGenerateGeodatabaseParameters::outSpatialReference() const
{
    return qmlScriptOwned(new QmlSpatialReference(m_parameters.outSpatialReference(), nullptr));
}

void QmlGenerateGeodatabaseParameters::setOutSpatialReference(QmlSpatialReference* spatialReference)
{
    // Null is reported but still applied: a default spatial reference replaces the held one.
    if (!spatialReference)
        warnNullValue("outSpatialReference");
    m_parameters.setOutSpatialReference(
        spatialReference ? spatialReference->spatialReference() : VexaRuntimeQt::SpatialReference());
    emit outSpatialReferenceChanged();
}

void QmlGenerateGeodatabaseParameters::setReturnAttachments(bool value)
{
    if (value == m_parameters.returnAttachments())
        return;
    m_parameters.setReturnAttachments(value);
    emit returnAttachmentsChanged();
}

QmlEnums::SyncModel QmlGenerateGeodatabaseParameters::syncModel() const
{
    return QmlEnums::SyncModel(m_parameters.syncModel());
}

void QmlGenerateGeodatabaseParameters::setSyncModel(QmlEnums::SyncModel model)
{
    // The two enums are separate types, so they are compared as int. The casts here and in
    // syncModel() rely on both numbering their models alike.
    if (int(model) == int(m_parameters.syncModel()))
        return;
    m_parameters.setSyncModel(VexaRuntimeQt::SyncModel(model));
    emit syncModelChanged();
}

void QmlGenerateGeodatabaseParameters::initialize(QmlFeatureServiceInfo* featureServiceInfo)
{
    if (!featureServiceInfo || featureServiceInfo->rtFeatureServiceInfo().isEmpty())
        return;
    const VexaRuntimeQt::FeatureServiceInfo& info = featureServiceInfo->rtFeatureServiceInfo();
    QList<int> ids;
    for (const VexaRuntimeQt::FeatureLayerInfo* layer : info.layers()) {
        // Null entries in the service's layer list are passed over.
        if (layer)
            ids.append(layer->featureLayerId());
    }
    m_parameters.setLayerIds(ids);
    emit layerIdsChanged();
    m_parameters.setExtent(info.fullExtent());
    emit extentChanged();
    const VexaRuntimeQt::SyncCapabilities capabilities = info.syncCapabilities();
    // Per-layer sync wins when the service offers both, because this branch requires it to be
    // absent. With per-layer false and per-replica true the model becomes the geodatabase one;
    // with neither, the model held before stays. Each branch also tests the current model, so the
    // signal goes out only on a change.
    if (!capabilities.supportsPerLayerSync() && capabilities.supportsPerReplicaSync()
        && m_parameters.syncModel() != VexaRuntimeQt::SyncModelGeodatabase) {
        m_parameters.setSyncModel(VexaRuntimeQt::SyncModelGeodatabase);
        emit syncModelChanged();
    } else if (capabilities.supportsPerLayerSync() && m_parameters.syncModel() != VexaRuntimeQt::SyncModelLayer) {
        m_parameters.setSyncModel(VexaRuntimeQt::SyncModelLayer);
        emit syncModelChanged();
    }
    qCDebug(qmlGeodatabaseCategory).noquote() << Q_FUNC_INFO << m_parameters.toJson();
}

#include "moc_QmlGenerateGeodatabaseParameters.cpp"
