#include "layers/QmlFeatureLayer.h"

#include "core/QmlLogging.h"
#include "core/QmlRuntimeUtility.h"
#include "core/variant_integers.h"
#include "features/QmlFeature.h"
#include "features/QmlFeatureQueryIterator.h"
#include "features/QmlFeatureTable.h"
#include "features/QmlFeatureTableFactory.h"
#include "features/QmlQuery.h"
#include "symbology/QmlRenderer.h"
#include "symbology/QmlRendererFactory.h"

#include "data/FeatureQueryIterator.h"
#include "data/FeatureTable.h"
#include "features/Feature.h"
#include "geometry/geometry_type_names.h"
#include "layers/FeatureLayer.h"
#include "map/Map.h"
#include "symbology/Renderer.h"

#include <QMetaMethod>
#include <QMetaProperty>

using QmlRuntimeUtility::idFromString;
using QmlRuntimeUtility::idsFromStringList;
using QmlRuntimeUtility::idsToStringList;
using VexaRuntimeQt::FeatureLayer;

QmlFeatureLayer::QmlFeatureLayer(QObject* parent)
    : QmlLayer(parent)
    , m_layer(new FeatureLayer(this))
{
    attachRtObject(m_layer);
    connectSignals();
}

QmlFeatureLayer::QmlFeatureLayer(QObject* rtObject, QObject* parent)
    : QmlLayer(parent)
    , m_layer(qobject_cast<FeatureLayer*>(rtObject))
{
    connectSignals();
}

QmlFeatureLayer::~QmlFeatureLayer()
{
    unregisterImageSource();
}

QObject* QmlFeatureLayer::rtLayerObject() const
{
    return m_layer;
}

VexaRuntimeQt::Layer* QmlFeatureLayer::rtLayer() const
{
    return m_layer;
}

FeatureLayer* QmlFeatureLayer::rtFeatureLayer() const
{
    return m_layer;
}

void QmlFeatureLayer::connectSignals()
{
    QmlLayer::connectSignals();
    if (m_layer)
        connect(m_layer, &FeatureLayer::selectedFeaturesChanged, this, &QmlFeatureLayer::selectionChanged);
}

void QmlFeatureLayer::disconnectSignals()
{
    QmlLayer::disconnectSignals();
    if (m_layer)
        disconnect(m_layer, &FeatureLayer::selectedFeaturesChanged, this, &QmlFeatureLayer::selectionChanged);
}

QmlFeatureTable* QmlFeatureLayer::featureTable()
{
    if (!m_table && m_layer) {
        m_table = QmlFeatureTableFactory::create(m_layer->featureTable(), nullptr);
    }
    return m_table;
}

void QmlFeatureLayer::setFeatureTable(QmlFeatureTable* table)
{
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << table;
    if (!table)
        return;
    m_table = table;

    // The display settings are taken before the old layer leaves its map,
    // which resets its engine layer.
    const bool visible = isVisible();
    const double oldOpacity = opacity();
    const QColor oldSelectionColor = selectionColor();
    const bool labels = enableLabels();
    const QString expression = definitionExpression();

    // The new layer takes the old one's place in the map.
    VexaRuntimeQt::Map* publicMap = map() && m_layer ? m_layer->map() : nullptr;
    const int index = publicMap ? publicMap->layers().indexOf(m_layer) : -1;
    if (index != -1)
        publicMap->removeLayerAt(index);
    disconnectSignals();
    VexaRuntimeQt::Renderer* oldRenderer = m_layer ? m_layer->renderer() : nullptr;
    QPointer<VexaRuntimeQt::Renderer> previousCarried = m_carriedRenderer;
    m_carriedRenderer = oldRenderer ? oldRenderer->clone(this) : nullptr;
    if (previousCarried)
        previousCarried->deleteLater();
    if (m_layer && m_layer->parent() == this)
        m_layer->deleteLater();

    m_layer = new FeatureLayer(table->rtFeatureTable(), this);
    attachRtObject(m_layer);
    connectSignals();
    // Placed first: a layer joining a map takes up its engine layer's
    // values, so the settings come after.
    if (index != -1)
        publicMap->insertLayer(m_layer, index);

    // A new public layer reports values of its own until it initialises, so
    // each setting is given to it whatever it reports, and signalled when it
    // reported another.
    const bool visibleDiffers = m_layer->isVisible() != visible;
    m_layer->setVisible(visible);
    if (visibleDiffers)
        emit visibleChanged();
    const bool opacityDiffers = m_layer->opacity() != oldOpacity;
    m_layer->setOpacity(oldOpacity);
    if (opacityDiffers)
        emit opacityChanged();
    const bool colorDiffers = m_layer->selectionColor() != oldSelectionColor;
    if (oldSelectionColor.isValid())
        m_layer->setSelectionColor(oldSelectionColor);
    if (colorDiffers)
        emit selectionColorChanged();
    if (!m_carriedRenderer)
        warnNullValue("renderer");
    m_layer->setRenderer(m_carriedRenderer);
    emit rendererChanged();
    const bool labelsDiffer = m_layer->isEnableLabels() != labels;
    m_layer->setEnableLabels(labels);
    if (labelsDiffer)
        emit enableLabelsChanged();
    setDefinitionExpression(expression);

    emit featureTableChanged();
}

QString QmlFeatureLayer::definitionExpression() const
{
    return m_layer ? m_layer->definitionExpression() : QString();
}

void QmlFeatureLayer::setDefinitionExpression(const QString& expression)
{
    if (!m_layer || m_layer->definitionExpression() == expression)
        return;
    m_layer->setDefinitionExpression(expression);
    emit definitionExpressionChanged();
}

QQmlListProperty<QmlFeature> QmlFeatureLayer::selectedFeatures()
{
    m_selectedHolder = std::make_unique<QObject>();
    m_selected.clear();
    if (m_layer) {
        for (VexaRuntimeQt::Feature* feature : m_layer->selectedFeatures()) {
            if (!feature)
                continue;
            feature->setParent(m_selectedHolder.get());
            m_selected.append(feature);
        }
    }
    return QQmlListProperty<QmlFeature>(this, this, &QmlFeatureLayer::selectedCount, &QmlFeatureLayer::selectedAt);
}

int QmlFeatureLayer::selectedCount(QQmlListProperty<QmlFeature>* list)
{
    return static_cast<QmlFeatureLayer*>(list->data)->m_selected.size();
}

// The wrapper takes the feature, so that it lives as long as the script
// holds the wrapper.
QmlFeature* QmlFeatureLayer::selectedAt(QQmlListProperty<QmlFeature>* list, int index)
{
    auto* self = static_cast<QmlFeatureLayer*>(list->data);
    VexaRuntimeQt::Feature* feature = self->m_selected.value(index);
    QmlFeature* wrapper = QmlObject::wrapperFor<QmlFeature>(feature, nullptr);
    if (wrapper && feature->parent() == self->m_selectedHolder.get())
        feature->setParent(wrapper);
    return wrapper;
}

QStringList QmlFeatureLayer::selectionIds() const
{
    return m_layer ? idsToStringList(m_layer->selectionIds()) : QStringList();
}

QColor QmlFeatureLayer::selectionColor() const
{
    return m_layer ? m_layer->selectionColor() : QColor();
}

void QmlFeatureLayer::setSelectionColor(const QColor& color)
{
    if (!m_layer || m_layer->selectionColor() == color)
        return;
    m_layer->setSelectionColor(color);
    emit selectionColorChanged();
}

QmlRenderer* QmlFeatureLayer::renderer() const
{
    return m_layer ? QmlRendererFactory::create(m_layer->renderer(), nullptr) : nullptr;
}

void QmlFeatureLayer::setRenderer(QmlRenderer* renderer)
{
    followRenderer(renderer);
    if (!renderer)
        warnNullValue("renderer");
    if (m_layer)
        m_layer->setRenderer(renderer ? renderer->rtRenderer() : nullptr);
    emit rendererChanged();
}

void QmlFeatureLayer::followRenderer(QmlRenderer* renderer)
{
    for (const QMetaObject::Connection& connection : qAsConst(m_rendererConnections))
        disconnect(connection);
    m_rendererConnections.clear();
    m_renderer = renderer;
    if (!renderer)
        return;
    const QMetaMethod edited = metaObject()->method(metaObject()->indexOfSlot("onRendererEdited()"));
    const QMetaObject* type = renderer->metaObject();
    for (int i = 0; i < type->propertyCount(); ++i) {
        const QMetaProperty property = type->property(i);
        if (property.hasNotifySignal())
            m_rendererConnections << connect(renderer, property.notifySignal(), this, edited);
    }
}

// The public layer takes up what a renderer reads when it is given one, and
// refuses one reading fields the table lacks. A renderer declared on the
// layer is given before its own bindings fill it, and a script may edit it
// later: each edit gives it again.
void QmlFeatureLayer::onRendererEdited()
{
    if (m_renderer && m_layer)
        m_layer->setRenderer(m_renderer->rtRenderer());
}

bool QmlFeatureLayer::enableLabels() const
{
    return m_layer && m_layer->isEnableLabels();
}

void QmlFeatureLayer::setEnableLabels(bool enable)
{
    if (!m_layer || m_layer->isEnableLabels() == enable)
        return;
    m_layer->setEnableLabels(enable);
    emit enableLabelsChanged();
}

QmlEnums::GeometryType QmlFeatureLayer::geometryType() const
{
    return static_cast<QmlEnums::GeometryType>(m_layer ? m_layer->geometryType() : 0);
}

QString QmlFeatureLayer::geometryTypeString() const
{
    return VexaRuntimeQt::geometry_type_to_string(geometryType());
}

bool QmlFeatureLayer::isFeatureSelected(const QString& id) const
{
    return m_layer && m_layer->isFeatureSelected(idFromString(id));
}

void QmlFeatureLayer::selectFeature(const QString& id)
{
    if (m_layer)
        m_layer->selectFeature(idFromString(id));
}

void QmlFeatureLayer::selectFeaturesByQuery(const QVariant& query, QmlEnums::SelectionMethod selectionMethod)
{
    if (m_layer)
        m_layer->selectFeaturesByQuery(
            QmlQuery::rtQuery(query), static_cast<VexaRuntimeQt::SelectionMethod>(selectionMethod));
}

void QmlFeatureLayer::selectFeaturesByQuery(const QVariant& query)
{
    selectFeaturesByQuery(query, QmlEnums::SelectionMethodNew);
}

void QmlFeatureLayer::selectFeaturesFromIterator(QmlFeatureQueryIterator* iterator)
{
    if (m_layer && iterator)
        m_layer->selectFeaturesFromIterator(qobject_cast<VexaRuntimeQt::FeatureQueryIterator*>(iterator->rtObject()));
}

void QmlFeatureLayer::selectFeaturesByIds(const QStringList& ids, bool inclusive)
{
    if (m_layer)
        m_layer->selectFeaturesByIds(idsFromStringList(ids), inclusive);
}

void QmlFeatureLayer::unselectFeature(const QString& id)
{
    if (m_layer)
        m_layer->unselectFeature(idFromString(id));
}

void QmlFeatureLayer::unselectFeaturesFromIterator(QmlFeatureQueryIterator* iterator)
{
    if (m_layer && iterator)
        m_layer->unselectFeaturesFromIterator(qobject_cast<VexaRuntimeQt::FeatureQueryIterator*>(iterator->rtObject()));
}

void QmlFeatureLayer::unselectFeaturesByIds(const QStringList& ids)
{
    if (m_layer)
        m_layer->unselectFeaturesByIds(idsFromStringList(ids));
}

void QmlFeatureLayer::clearSelection()
{
    if (m_layer)
        m_layer->unselectFeaturesByIds(m_layer->selectionIds());
}

bool QmlFeatureLayer::featureVisible(const QString& oid) const
{
    return m_layer && m_layer->featureVisible(idFromString(oid));
}

void QmlFeatureLayer::setFeatureVisible(const QString& oid, bool visible)
{
    if (m_layer)
        m_layer->setFeatureVisible(idFromString(oid), visible);
}

QStringList QmlFeatureLayer::findFeatures(float xPixel, float yPixel, int tolerance, int numberOfResults)
{
    // A coordinate no pixel has (NaN, beyond an int) finds nothing.
    const std::optional<int> x = VexaRuntimeQt::bounded_int32(xPixel, VexaRuntimeQt::Fraction::truncate);
    const std::optional<int> y = VexaRuntimeQt::bounded_int32(yPixel, VexaRuntimeQt::Fraction::truncate);
    if (!m_layer || !x || !y)
        return {};
    return idsToStringList(m_layer->findFeatures(*x, *y, tolerance, numberOfResults));
}

#include "moc_QmlFeatureLayer.cpp"
