/*
 * Exposes a public feature layer to QML and replaces it whenever its source changes. The public
 * layer takes url, credentials, definition, features and rendering mode when it is made, so those
 * setters keep the value and call reCreate, which builds a new layer from the kept settings; other
 * properties are written to the live layer. Queries and selection are asynchronous: a call marks
 * its operation in progress, and a signal from the public layer stores the result or error, sets
 * the status and notifies QML. Each of the three operations has its own status, result and error,
 * so they can run side by side.
 */
#include "layers/QmlTerrixFeatureLayer.h"

#include "core/QmlBoundary.h"
#include "core/QmlLogging.h"
#include "core/QmlRuntimeUtility.h"
#include "features/QmlEditCapabilities.h"
#include "features/QmlEditFieldsInfo.h"
#include "features/QmlEditInfo.h"
#include "features/QmlFeatureSet.h"
#include "features/QmlFeatureTemplate.h"
#include "features/QmlFeatureType.h"
#include "features/QmlField.h"
#include "features/QmlGraphic.h"
#include "features/QmlOwnershipBasedAccessControlForFeatures.h"
#include "features/QmlQuery.h"
#include "features/QmlRelatedRecordSet.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlScriptOwned.h"
#include "layers/QmlDynamicLayerInfo.h"
#include "layers/QmlLayerRelationship.h"
#include "values/QmlCredentialsLoan.h"
#include "values/QmlServiceError.h"
#include "values/QmlTimeExtent.h"
#include "values/QmlTimeInfo.h"
#include "values/QmlUserCredentials.h"

#include "core/TimeExtent.h"
#include "core/TimeInfo.h"
#include "features/DynamicLayerInfo.h"
#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "layers/TerrixFeatureLayer.h"
#include "map/Map.h"
#include "network/UserCredentials.h"
#include "query/RelatedRecordSet.h"

#include <limits>

using VexaRuntimeQt::FeatureSet;
using VexaRuntimeQt::RelatedRecordSet;
using VexaRuntimeQt::ServiceError;
using VexaRuntimeQt::TerrixFeatureLayer;

// The kept offset starts as NaN; reCreate hands it to a layer made from the url unless a write has
// replaced it.
QmlTerrixFeatureLayer::QmlTerrixFeatureLayer(QObject* parent)
    : QmlGraphicsLayer(new TerrixFeatureLayer(), parent)
    , m_maxAllowableOffset(std::numeric_limits<double>::quiet_NaN())
{
    // Called directly: while the base class is being constructed, a virtual call to connectSignals
    // cannot reach the override in this class.
    connectFeatureSignals();
}

QmlTerrixFeatureLayer::QmlTerrixFeatureLayer(QObject* rtObject, QObject* parent)
    : QmlGraphicsLayer(rtObject, parent)
    , m_maxAllowableOffset(std::numeric_limits<double>::quiet_NaN())
{
    connectFeatureSignals();
}

QmlTerrixFeatureLayer::~QmlTerrixFeatureLayer() = default;

// Null when there is no public object or it is not a feature layer. Asked anew on each use and not
// stored here, because reCreate swaps the object.
TerrixFeatureLayer* QmlTerrixFeatureLayer::rtFeatureLayer() const
{
    return qobject_cast<TerrixFeatureLayer*>(rtGraphicsLayer());
}

// Extends the base pair: both sets of connections have to be made and dropped together, or a
// replaced layer would still report to this object or the new one would stay silent.
void QmlTerrixFeatureLayer::connectSignals()
{
    connectFeatureSignals();
    QmlGraphicsLayer::connectSignals();
}

void QmlTerrixFeatureLayer::disconnectSignals()
{
    disconnectFeatureSignals();
    QmlGraphicsLayer::disconnectSignals();
}

// The complete and error signals of one operation belong together: without either, that
// operation's status could stay in progress and block its next call.
void QmlTerrixFeatureLayer::connectFeatureSignals()
{
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO;
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer)
        return;
    connect(layer, &TerrixFeatureLayer::queryFeaturesComplete, this, &QmlTerrixFeatureLayer::onQueryFeaturesComplete);
    connect(layer, &TerrixFeatureLayer::queryRelatedRecordsComplete, this,
        &QmlTerrixFeatureLayer::onQueryRelatedRecordsComplete);
    connect(layer, &TerrixFeatureLayer::selectFeaturesComplete, this, &QmlTerrixFeatureLayer::onSelectFeaturesComplete);
    connect(layer, &TerrixFeatureLayer::queryFeaturesError, this, &QmlTerrixFeatureLayer::onQueryFeaturesError);
    connect(
        layer, &TerrixFeatureLayer::queryRelatedRecordsError, this, &QmlTerrixFeatureLayer::onQueryRelatedRecordsError);
    connect(layer, &TerrixFeatureLayer::selectFeaturesError, this, &QmlTerrixFeatureLayer::onSelectFeaturesError);
}

// Mirrors connectFeatureSignals connection for connection; a signal added there has to be added
// here, or a second connect to the same layer would make its handler run twice.
void QmlTerrixFeatureLayer::disconnectFeatureSignals()
{
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer)
        return;
    disconnect(
        layer, &TerrixFeatureLayer::queryFeaturesComplete, this, &QmlTerrixFeatureLayer::onQueryFeaturesComplete);
    disconnect(layer, &TerrixFeatureLayer::queryRelatedRecordsComplete, this,
        &QmlTerrixFeatureLayer::onQueryRelatedRecordsComplete);
    disconnect(
        layer, &TerrixFeatureLayer::selectFeaturesComplete, this, &QmlTerrixFeatureLayer::onSelectFeaturesComplete);
    disconnect(layer, &TerrixFeatureLayer::queryFeaturesError, this, &QmlTerrixFeatureLayer::onQueryFeaturesError);
    disconnect(
        layer, &TerrixFeatureLayer::queryRelatedRecordsError, this, &QmlTerrixFeatureLayer::onQueryRelatedRecordsError);
    disconnect(layer, &TerrixFeatureLayer::selectFeaturesError, this, &QmlTerrixFeatureLayer::onSelectFeaturesError);
}

// True only for a layer that is in no map and is either uninitialised or errored. Without a public
// layer it is false as well, so the source setters then refuse too.
bool QmlTerrixFeatureLayer::sourceChangeable() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer || layer->map())
        return false;
    // Compared by number with the QML enum, so both enums must number these states alike.
    const int status = layer->status();
    return status == QmlEnums::LayerStatusUninitialized || status == QmlEnums::LayerStatusErrored;
}

void QmlTerrixFeatureLayer::setUrl(const QString& url)
{
    if (!sourceChangeable()) {
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Layer is already initialized, URL cannot be changed" << url;
        return;
    }
    // Kept before reCreate, which reads the member and not the argument.
    m_url = url;
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << url;
    reCreate();
    emit urlChanged();
}

// A non-empty definition takes precedence over the url in reCreate; writing an empty one goes back
// to the url.
void QmlTerrixFeatureLayer::setLayerDefinition(const QString& layerDefinition)
{
    if (!sourceChangeable()) {
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Layer is already initialized, layerDefinition cannot be changed"
                                     << layerDefinition;
        return;
    }
    m_layerDefinition = layerDefinition;
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << layerDefinition;
    reCreate();
    emit layerDefinitionChanged();
}

// A null wrapper, or one without credentials, is ignored before the state is checked, so it logs
// nothing and leaves the current credentials in place.
void QmlTerrixFeatureLayer::setCredentials(QmlUserCredentials* credentials)
{
    if (!credentials || !credentials->userCredentials())
        return;
    if (!sourceChangeable()) {
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Layer is already initialized, credentials cannot be changed";
        return;
    }
    // Held weakly, so if these are deleted while the layer is replaced, the test below sees null.
    // Setting the same credentials again releases nothing.
    const QPointer<VexaRuntimeQt::UserCredentials> previous = m_credentials;
    m_credentials = keptCredentials(credentials);
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << credentials->userName();
    reCreate();
    // The layer that held the replaced ones is gone with reCreate.
    if (previous && previous != m_credentials)
        QmlCredentialsLoan::release(previous, this);
    emit credentialsChanged();
}

QmlFeatureSet* QmlTerrixFeatureLayer::featureCollection() const
{
    return QmlObject::wrapperFor<QmlFeatureSet>(m_featureCollection, nullptr);
}

void QmlTerrixFeatureLayer::setFeatureCollection(QmlFeatureSet* featureCollection)
{
    if (!featureCollection || !featureCollection->rtFeatureSet())
        return;
    if (!sourceChangeable()) {
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO
                                     << "Layer is already initialized, feature collection cannot be changed";
        return;
    }
    m_featureCollection = featureCollection->rtFeatureSet();
    // The set is reparented to this object, so it no longer depends on the parent that held it
    // before and stays available for each later reCreate.
    m_featureCollection->setParent(this);
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << m_featureCollection->features().size();
    reCreate();
    emit featureCollectionChanged();
}

// Reaches the layers made from a url or from a definition alone; with a definition and a feature
// collection, reCreate passes the query mode instead.
void QmlTerrixFeatureLayer::setRenderingMode(QmlEnums::RenderingMode mode)
{
    if (!sourceChangeable()) {
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Layer is already initialized, RenderingMode cannot be changed"
                                     << mode;
        return;
    }
    m_renderingMode = mode;
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << mode;
    reCreate();
    emit renderingModeChanged();
}

// The public layer takes its source when it is made: a new one, from the
// kept settings, replaces the old.
void QmlTerrixFeatureLayer::reCreate()
{
    // The enums are converted by value, here and in the other casts to public enums, so their
    // numbers must stay in step.
    const auto renderingMode = static_cast<VexaRuntimeQt::RenderingMode>(m_renderingMode);
    TerrixFeatureLayer* made = nullptr;
    // The kept settings choose the form. QML may assign them in any order: a collection set first
    // makes a url layer, as there is no definition yet, and the definition that follows makes the
    // layer from both.
    if (!m_layerDefinition.isEmpty() && m_featureCollection) {
        made = new TerrixFeatureLayer(
            m_layerDefinition, m_featureCollection, static_cast<VexaRuntimeQt::QueryMode>(m_operationMode));
    } else if (!m_layerDefinition.isEmpty()) {
        // This form is filled in a second step that can fail. A failure is only logged: the layer
        // made is still put in place below and the old one goes.
        made = new TerrixFeatureLayer();
        if (!made->initializeFromLayerDefinition(m_layerDefinition, renderingMode))
            qCCritical(qmlLayerCategory) << Q_FUNC_INFO
                                         << "Failed to initialize TerrixFeatureLayer from layerDefinition"
                                         << m_layerDefinition;
    } else {
        made
            = new TerrixFeatureLayer(m_url, m_credentials, renderingMode, m_useAdvancedSymbology, m_maxAllowableOffset);
    }
    // Swapped before the caches are cleared: a list read while the old layer is still in place
    // would fill them from it again.
    replaceGraphicsLayer(made);
    // The lists described the layer that went.
    m_fields.clear();
    m_types.clear();
    m_templates.clear();
    m_relationships.clear();
    // The new layer has nothing running. A status left in progress by the old one would block each
    // later call of that operation, as the new layer will never answer it.
    m_selectStatus = QmlEnums::SelectFeaturesStatusReady;
    m_queryStatus = QmlEnums::QueryFeaturesStatusReady;
    m_relatedStatus = QmlEnums::QueryRelatedRecordsStatusReady;
}

bool QmlTerrixFeatureLayer::useAdvancedSymbology() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer && layer->useAdvancedSymbology();
}

// The public layer refuses the change once it is initialised, by an
// exception that must not reach QML.
void QmlTerrixFeatureLayer::setUseAdvancedSymbology(bool use)
{
    // Kept whatever the live layer answers, for the next reCreate. The getter reads the live
    // layer, so after a refusal it still gives the layer's own value.
    m_useAdvancedSymbology = use;
    if (TerrixFeatureLayer* layer = rtFeatureLayer()) {
        QmlBoundary::guarded(
            this, Q_FUNC_INFO, [&] { layer->setUseAdvancedSymbology(use); }, QmlBoundary::Report::Warning);
    }
    emit useAdvancedSymbologyChanged();
}

int QmlTerrixFeatureLayer::bufferFactor() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? layer->bufferFactor() : 0;
}

void QmlTerrixFeatureLayer::setBufferFactor(int factor)
{
    TerrixFeatureLayer* layer = rtFeatureLayer();
    // Nothing is kept on this side: without a public layer the write is dropped and not notified.
    // An equal value is not notified either.
    if (!layer || layer->bufferFactor() == factor)
        return;
    layer->setBufferFactor(factor);
    emit bufferFactorChanged();
}

QString QmlTerrixFeatureLayer::definitionExpression() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? layer->definitionExpression() : QString();
}

void QmlTerrixFeatureLayer::setDefinitionExpression(const QString& expression)
{
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer || layer->definitionExpression() == expression)
        return;
    layer->setDefinitionExpression(expression);
    emit definitionExpressionChanged();
}

bool QmlTerrixFeatureLayer::isDefaultZEnabled() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer && layer->isDefaultZEnabled();
}

bool QmlTerrixFeatureLayer::hasM() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer && layer->hasM();
}

double QmlTerrixFeatureLayer::defaultZ() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? layer->defaultZ() : 0.0;
}

bool QmlTerrixFeatureLayer::isTable() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer && layer->isTable();
}

bool QmlTerrixFeatureLayer::isEditable() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer && layer->isEditable();
}

bool QmlTerrixFeatureLayer::isAllowGeometryUpdates() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer && layer->isAllowGeometryUpdates();
}

bool QmlTerrixFeatureLayer::isTimeAware() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer && layer->isTimeAware();
}

// The live layer's value comes first; the kept one answers only while there is no layer.
double QmlTerrixFeatureLayer::maxAllowableOffset() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? layer->maxAllowableOffset() : m_maxAllowableOffset;
}

void QmlTerrixFeatureLayer::setMaxAllowableOffset(double offset)
{
    // Kept for reCreate and also written to the live layer, as this setting, unlike the url, can
    // change without a new layer.
    m_maxAllowableOffset = offset;
    if (TerrixFeatureLayer* layer = rtFeatureLayer())
        layer->setMaxAllowableOffset(offset);
    emit maxAllowableOffsetChanged();
}

QmlTimeExtent* QmlTerrixFeatureLayer::timeInterval() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? QmlObject::wrapperFor<QmlTimeExtent>(layer->timeInterval(), nullptr) : nullptr;
}

void QmlTerrixFeatureLayer::setTimeInterval(QmlTimeExtent* interval)
{
    // A null interval draws a warning but is still passed on to the layer as null, not ignored.
    if (!interval)
        warnNullValue("timeInterval");
    if (TerrixFeatureLayer* layer = rtFeatureLayer())
        layer->setTimeInterval(interval ? interval->timeExtent() : nullptr);
    emit timeIntervalChanged();
}

QmlTimeExtent* QmlTerrixFeatureLayer::timeExtent() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? QmlObject::wrapperFor<QmlTimeExtent>(layer->timeExtent(), nullptr) : nullptr;
}

QmlTimeInfo* QmlTerrixFeatureLayer::timeInfo() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? QmlObject::wrapperFor<QmlTimeInfo>(layer->timeInfo(), nullptr) : nullptr;
}

QStringList QmlTerrixFeatureLayer::outFields() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? layer->outFields() : QStringList();
}

void QmlTerrixFeatureLayer::setOutFields(const QStringList& fields)
{
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer || layer->outFields() == fields)
        return;
    layer->setOutFields(fields);
    emit outFieldsChanged();
}

QmlEnums::GeometryType QmlTerrixFeatureLayer::geometryType() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return static_cast<QmlEnums::GeometryType>(layer ? layer->geometryType() : 0);
}

QmlEnums::QueryMode QmlTerrixFeatureLayer::operationMode() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? static_cast<QmlEnums::QueryMode>(layer->operationMode()) : m_operationMode;
}

void QmlTerrixFeatureLayer::setOperationMode(QmlEnums::QueryMode mode)
{
    // Kept because reCreate needs it when it makes a layer from a definition and a feature
    // collection.
    m_operationMode = mode;
    if (TerrixFeatureLayer* layer = rtFeatureLayer())
        layer->setOperationMode(static_cast<VexaRuntimeQt::QueryMode>(mode));
    emit operationModeChanged();
}

QString QmlTerrixFeatureLayer::displayField() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? layer->displayField() : QString();
}

QString QmlTerrixFeatureLayer::objectIdField() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? layer->objectIdField() : QString();
}

QString QmlTerrixFeatureLayer::typeIdField() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? layer->typeIdField() : QString();
}

QString QmlTerrixFeatureLayer::capabilities() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return layer ? layer->capabilities() : QString();
}

// Each list fills its cache from the public layer while the cache is empty;
// a filled one is kept. Elements are new wrappers over copies, over an
// empty value outside the list.
template <typename Wrapper, typename Value, QList<Value> QmlTerrixFeatureLayer::*cache,
    QList<Value> (TerrixFeatureLayer::*read)() const>
QQmlListProperty<Wrapper> QmlTerrixFeatureLayer::cachedList(const char* name)
{
    // A local struct, since QQmlListProperty takes plain function pointers: these static functions
    // capture nothing, and find the object through list->data and the cache through the template
    // argument.
    struct Access
    {
        static QList<Value>& filled(QQmlListProperty<Wrapper>* list)
        {
            auto* self = static_cast<QmlTerrixFeatureLayer*>(list->data);
            QList<Value>& values = self->*cache;
            // An empty result is not remembered as read: a layer that has no fields yet is asked
            // again at the next access. reCreate relies on this when it empties the caches.
            if (values.isEmpty() && self->rtFeatureLayer())
                values = (self->rtFeatureLayer()->*read)();
            return values;
        }
        static int count(QQmlListProperty<Wrapper>* list) { return filled(list).size(); }
        static Wrapper* at(QQmlListProperty<Wrapper>* list, int index)
        {
            // value() gives a default-made element outside the range, where at() must not be
            // called: with 3 fields, index 5 yields a wrapper over an empty field.
            return qmlScriptOwned(new Wrapper(filled(list).value(index), nullptr));
        }
    };
    // Logged before any filling, so the first read shows 0 even if the layer has entries.
    qCDebug(qmlLayerCategory) << name << "count=" << (this->*cache).size();
    return QQmlListProperty<Wrapper>(this, this, &Access::count, &Access::at);
}

// The template arguments tie one cache to one read method; the value type has to match both.
QQmlListProperty<QmlField> QmlTerrixFeatureLayer::fields()
{
    return cachedList<QmlField, VexaRuntimeQt::Field, &QmlTerrixFeatureLayer::m_fields, &TerrixFeatureLayer::fields>(
        "fields");
}

QQmlListProperty<QmlFeatureType> QmlTerrixFeatureLayer::types()
{
    return cachedList<QmlFeatureType, VexaRuntimeQt::FeatureType, &QmlTerrixFeatureLayer::m_types,
        &TerrixFeatureLayer::types>("types");
}

QQmlListProperty<QmlFeatureTemplate> QmlTerrixFeatureLayer::templates()
{
    return cachedList<QmlFeatureTemplate, VexaRuntimeQt::FeatureTemplate, &QmlTerrixFeatureLayer::m_templates,
        &TerrixFeatureLayer::templates>("templates");
}

QQmlListProperty<QmlLayerRelationship> QmlTerrixFeatureLayer::relationships()
{
    return cachedList<QmlLayerRelationship, VexaRuntimeQt::LayerRelationship, &QmlTerrixFeatureLayer::m_relationships,
        &TerrixFeatureLayer::relationships>("relationships");
}

// Wraps the result of the last successful selection; the pointer is null until the first one
// completes.
QmlFeatureSet* QmlTerrixFeatureLayer::selectFeaturesResult() const
{
    return QmlObject::wrapperFor<QmlFeatureSet>(m_selectResult.get(), nullptr);
}

QmlFeatureSet* QmlTerrixFeatureLayer::queryFeaturesResult() const
{
    return QmlObject::wrapperFor<QmlFeatureSet>(m_queryResult.get(), nullptr);
}

QmlRelatedRecordSet* QmlTerrixFeatureLayer::queryRelatedRecordsResult() const
{
    // Null until a related-records query has completed, so QML can test for it; the error getters
    // below always return a wrapper.
    return m_relatedResult ? qmlScriptOwned(new QmlRelatedRecordSet(m_relatedResult, nullptr)) : nullptr;
}

// Holds the error of the last failure. A later success does not clear it, so the status says
// whether it applies.
QmlServiceError* QmlTerrixFeatureLayer::selectFeaturesError() const
{
    return qmlScriptOwned(new QmlServiceError(m_selectError, nullptr));
}

QmlServiceError* QmlTerrixFeatureLayer::queryFeaturesError() const
{
    return qmlScriptOwned(new QmlServiceError(m_queryError, nullptr));
}

QmlServiceError* QmlTerrixFeatureLayer::queryRelatedRecordsError() const
{
    return qmlScriptOwned(new QmlServiceError(m_relatedError, nullptr));
}

void QmlTerrixFeatureLayer::refresh()
{
    if (TerrixFeatureLayer* layer = rtFeatureLayer())
        layer->refresh();
}

void QmlTerrixFeatureLayer::requery()
{
    if (TerrixFeatureLayer* layer = rtFeatureLayer())
        layer->requery();
}

void QmlTerrixFeatureLayer::clearSelection()
{
    if (TerrixFeatureLayer* layer = rtFeatureLayer())
        layer->clearSelection();
}

void QmlTerrixFeatureLayer::clearFeatures()
{
    if (TerrixFeatureLayer* layer = rtFeatureLayer())
        layer->clearFeatures();
}

// The public layer takes an info only before it is initialised and says no
// by an exception, which must not reach QML.
void QmlTerrixFeatureLayer::setDynamicLayerInfo(QmlDynamicLayerInfo* dynamicLayerInfo)
{
    TerrixFeatureLayer* layer = rtFeatureLayer();
    // Null for a missing wrapper and for a public object of another class; both end the call
    // without a message.
    auto* info
        = dynamicLayerInfo ? qobject_cast<VexaRuntimeQt::DynamicLayerInfo*>(dynamicLayerInfo->rtObject()) : nullptr;
    if (!layer || !info)
        return;
    QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { layer->setDynamicLayerInfo(info); }, QmlBoundary::Report::Warning);
}

QmlGraphic* QmlTerrixFeatureLayer::createFeatureWithTemplate(QmlFeatureTemplate* featureTemplate, QmlGeometry* geometry)
{
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer || !featureTemplate || !geometry)
        return nullptr;
    VexaRuntimeQt::Graphic* made
        = layer->createFeatureWithTemplate(featureTemplate->rtFeatureTemplate(), geometry->geometry());
    QmlGraphic* wrapper = QmlObject::wrapperFor<QmlGraphic>(made, nullptr);
    // The wrapper becomes the parent of the new graphic, so the graphic is deleted with it.
    // Without a wrapper the graphic's parent is left as it was.
    if (made && wrapper)
        made->setParent(wrapper);
    return wrapper;
}

QmlGraphic* QmlTerrixFeatureLayer::createFeatureWithType(QmlFeatureType* featureType, QmlGeometry* geometry)
{
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer || !featureType || !geometry)
        return nullptr;
    VexaRuntimeQt::Graphic* made = layer->createFeatureWithType(featureType->rtFeatureType(), geometry->geometry());
    QmlGraphic* wrapper = QmlObject::wrapperFor<QmlGraphic>(made, nullptr);
    // Same ownership as in createFeatureWithTemplate.
    if (made && wrapper)
        made->setParent(wrapper);
    return wrapper;
}

QmlEditCapabilities* QmlTerrixFeatureLayer::editCapabilities(const QVariant& graphic)
{
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer)
        return nullptr;
    // Passed as the parent for the conversion: anything parented to it is deleted on return, after
    // the result has been built, so no temporary graphic is left behind.
    QObject holder;
    return qmlScriptOwned(
        new QmlEditCapabilities(layer->editCapabilities(QmlGraphic::rtGraphic(graphic, &holder)), nullptr));
}

QmlEditFieldsInfo* QmlTerrixFeatureLayer::editFieldsInfo()
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    // Without a layer this wraps a default value, where editCapabilities and editInfo return null.
    return qmlScriptOwned(
        new QmlEditFieldsInfo(layer ? layer->editFieldsInfo() : VexaRuntimeQt::EditFieldsInfo(), nullptr));
}

QmlOwnershipBasedAccessControlForFeatures* QmlTerrixFeatureLayer::ownershipBasedAccessControlForFeatures() const
{
    const TerrixFeatureLayer* layer = rtFeatureLayer();
    return qmlScriptOwned(
        new QmlOwnershipBasedAccessControlForFeatures(layer ? layer->ownershipBasedAccessControlForFeatures()
                                                            : VexaRuntimeQt::OwnershipBasedAccessControlForFeatures(),
            nullptr));
}

QmlEditInfo* QmlTerrixFeatureLayer::editInfo(const QVariant& graphic, QmlEnums::ActionType actionType)
{
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer)
        return nullptr;
    // Scoped parent, as in editCapabilities.
    QObject holder;
    return qmlScriptOwned(new QmlEditInfo(
        layer->editInfo(QmlGraphic::rtGraphic(graphic, &holder), static_cast<VexaRuntimeQt::ActionType>(actionType)),
        nullptr));
}

QVariantList QmlTerrixFeatureLayer::selectedFeatures()
{
    QVariantList wrappers;
    if (TerrixFeatureLayer* layer = rtFeatureLayer()) {
        // The graphics are wrapped without being reparented here, unlike those of the create
        // methods, so their wrappers do not take them over.
        for (VexaRuntimeQt::Graphic* graphic : layer->selectedFeatures())
            wrappers.append(QVariant::fromValue<QObject*>(QmlObject::wrapperFor<QmlGraphic>(graphic, nullptr)));
    }
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << "count=" << wrappers.size();
    return wrappers;
}

void QmlTerrixFeatureLayer::selectFeatures(const QVariant& query, QmlEnums::SelectionMethod selectionMethod)
{
    // One selection at a time: a second call is dropped, not queued, so the running one's answer
    // cannot be mistaken for it.
    if (m_selectStatus == QmlEnums::SelectFeaturesStatusInProgress) {
        qCDebug(qmlLayerCategory).noquote()
            << Q_FUNC_INFO << "selectFeatures blocked. There is a selectFeatures operation currently in progress."
            << " Please try again when the current operation has completed.";
        return;
    }
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer)
        return;
    // Set before the call, so that an answer given inside it is not overwritten. It also comes
    // after the layer test, as without a layer no answer would ever end the progress.
    m_selectStatus = QmlEnums::SelectFeaturesStatusInProgress;
    layer->selectFeatures(QmlQuery::rtQuery(query), static_cast<VexaRuntimeQt::SelectionMethod>(selectionMethod));
    emit selectFeaturesStatusChanged();
}

void QmlTerrixFeatureLayer::queryFeatures(const QVariant& query)
{
    // Guards queries only; a selection in progress does not hold them up.
    if (m_queryStatus == QmlEnums::QueryFeaturesStatusInProgress) {
        qCDebug(qmlLayerCategory).noquote()
            << Q_FUNC_INFO << "queryFeatures blocked. There is a queryFeatures operation currently in progress."
            << " Please try again when the current operation has completed.";
        return;
    }
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer)
        return;
    // Marked before the request goes out, for the same reason as in selectFeatures.
    m_queryStatus = QmlEnums::QueryFeaturesStatusInProgress;
    layer->queryFeatures(QmlQuery::rtQuery(query));
    emit queryFeaturesStatusChanged();
}

void QmlTerrixFeatureLayer::queryRelatedRecords(
    const QStringList& objectIds, int relationshipId, const QStringList& outFields, bool returnGeometry)
{
    if (m_relatedStatus == QmlEnums::QueryRelatedRecordsStatusInProgress) {
        qCDebug(qmlLayerCategory).noquote()
            << Q_FUNC_INFO
            << "queryRelatedRecords blocked. There is a queryRelatedRecords operation currently in progress."
            << " Please try again when the current operation has completed.";
        return;
    }
    TerrixFeatureLayer* layer = rtFeatureLayer();
    if (!layer)
        return;
    m_relatedStatus = QmlEnums::QueryRelatedRecordsStatusInProgress;
    layer->queryRelatedRecords(
        QmlRuntimeUtility::idsFromStringList(objectIds), relationshipId, outFields, returnGeometry);
    emit queryRelatedRecordsStatusChanged();
}

int QmlTerrixFeatureLayer::addSelectedGraphic(const QVariant& graphic)
{
    TerrixFeatureLayer* layer = rtFeatureLayer();
    // -1 means that there is no layer; otherwise the layer's own answer is returned.
    if (!layer)
        return -1;
    // The layer itself is the parent here, not a scoped holder, since a selected graphic is needed
    // after this call returns.
    return layer->addSelectedGraphic(QmlGraphic::rtGraphic(graphic, layer));
}

// Results are ours: the wrappers handed out watch them and answer empty
// values once a later result has replaced them.
void QmlTerrixFeatureLayer::onQueryFeaturesComplete(FeatureSet* result)
{
    // Result first, status second, signal last: a handler on the signal reads the new result, and
    // can start the next query at once because the status is no longer in progress.
    m_queryResult.reset(result);
    m_queryStatus = QmlEnums::QueryFeaturesStatusCompleted;
    emit queryFeaturesStatusChanged();
}

void QmlTerrixFeatureLayer::onQueryRelatedRecordsComplete(RelatedRecordSet* result)
{
    // Stored before the status changes, as in onQueryFeaturesComplete.
    m_relatedResult.reset(result);
    m_relatedStatus = QmlEnums::QueryRelatedRecordsStatusCompleted;
    emit queryRelatedRecordsStatusChanged();
}

void QmlTerrixFeatureLayer::onSelectFeaturesComplete(FeatureSet* result)
{
    m_selectResult.reset(result);
    m_selectStatus = QmlEnums::SelectFeaturesStatusCompleted;
    emit selectFeaturesStatusChanged();
}

void QmlTerrixFeatureLayer::onQueryFeaturesError(ServiceError error)
{
    // The last good result is left in place, so queryFeaturesResult still gives it after a
    // failure.
    m_queryError = error;
    m_queryStatus = QmlEnums::QueryFeaturesStatusErrored;
    emit queryFeaturesStatusChanged();
}

void QmlTerrixFeatureLayer::onQueryRelatedRecordsError(ServiceError error)
{
    m_relatedError = error;
    m_relatedStatus = QmlEnums::QueryRelatedRecordsStatusErrored;
    emit queryRelatedRecordsStatusChanged();
}

void QmlTerrixFeatureLayer::onSelectFeaturesError(ServiceError error)
{
    m_selectError = error;
    // Errored also lifts the block in selectFeatures, so the same call can be tried again.
    m_selectStatus = QmlEnums::SelectFeaturesStatusErrored;
    emit selectFeaturesStatusChanged();
}

#include "moc_QmlTerrixFeatureLayer.cpp"
