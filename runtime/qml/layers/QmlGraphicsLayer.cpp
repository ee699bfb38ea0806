/*
 * Wraps a public graphics layer for QML and forwards property reads, edits and queries to it,
 * turning graphic ids between 64-bit numbers and text on the way. m_layer is a QPointer that turns
 * null when the public layer is destroyed, so methods test it and fall back to a default or do
 * nothing. Graphics declared in QML wait in m_declaredGraphics until componentComplete(); later
 * ones go straight to the layer. The QML list reads ids from m_idCache, which adds extend and
 * removals empty. Hit tests answer through a signal, not a return value.
 */
#include "layers/QmlGraphicsLayer.h"

#include "core/QmlLogging.h"
#include "core/QmlRuntimeUtility.h"
#include "features/QmlGraphic.h"
#include "symbology/QmlRenderer.h"
#include "symbology/QmlRendererFactory.h"
#include "symbology/QmlSymbol.h"
#include "symbology/QmlSymbolFactory.h"

#include "features/Graphic.h"
#include "layers/GraphicsLayer.h"

#include <QQmlEngine>

#include <climits>

using VexaRuntimeQt::GraphicsLayer;
using VexaRuntimeQt::RenderingMode;

QmlGraphicsLayer::QmlGraphicsLayer(QObject* parent)
    : QmlLayer(parent)
    , m_layer(new GraphicsLayer(this))
{
    attachRtObject(m_layer);
    connectSignals();
}

// owned must not be null: it is dereferenced to make it a child of this wrapper, which then
// deletes it along with itself.
QmlGraphicsLayer::QmlGraphicsLayer(GraphicsLayer* owned, QObject* parent)
    : QmlLayer(parent)
    , m_layer(owned)
{
    owned->setParent(this);
    attachRtObject(m_layer);
    connectSignals();
}

// The cast gives null for a null object or one of another type; the wrapper then exists without a
// layer and its getters return defaults. The layer is not reparented, so it can outlive this
// wrapper.
QmlGraphicsLayer::QmlGraphicsLayer(QObject* rtObject, QObject* parent)
    : QmlLayer(parent)
    , m_layer(qobject_cast<GraphicsLayer*>(rtObject))
{
    connectSignals();
}

QmlGraphicsLayer::~QmlGraphicsLayer()
{
    // Runs while the rtLayer() and rtLayerObject() overrides of this class still apply; in the
    // base destructor virtual calls no longer reach them.
    unregisterImageSource();
}

QObject* QmlGraphicsLayer::rtLayerObject() const
{
    return m_layer;
}

VexaRuntimeQt::Layer* QmlGraphicsLayer::rtLayer() const
{
    return m_layer;
}

// Called from the constructors, where virtual dispatch stops at this class: an override in a
// subclass does not run then, but does when replaceGraphicsLayer() calls it later. Connections
// made here need their counterpart in disconnectSignals().
void QmlGraphicsLayer::connectSignals()
{
    QmlLayer::connectSignals();
    if (m_layer)
        connect(m_layer, &GraphicsLayer::graphicIdsComplete, this, &QmlGraphicsLayer::onGraphicIdsComplete);
}

void QmlGraphicsLayer::disconnectSignals()
{
    QmlLayer::disconnectSignals();
    if (m_layer)
        disconnect(m_layer, &GraphicsLayer::graphicIdsComplete, this, &QmlGraphicsLayer::onGraphicIdsComplete);
}

QmlEnums::RenderingMode QmlGraphicsLayer::renderingMode() const
{
    return static_cast<QmlEnums::RenderingMode>(m_layer ? m_layer->renderingMode() : 0);
}

// A new mode is a new, empty public layer. That is only sound while nothing
// else holds the old one: a map that took the layer (or is initialising
// it) keeps a pointer to it.
void QmlGraphicsLayer::setRenderingMode(QmlEnums::RenderingMode mode)
{
    if (!m_layer || mode == renderingMode())
        return;
    if (status() != QmlEnums::LayerStatusUninitialized || m_layer->map()) {
        qCWarning(qmlLayerCategory) << Q_FUNC_INFO
                                    << "Unable to change the rendering mode on GraphicsLayer since it is already "
                                       "initialized";
        return;
    }
    // The mode is given at construction: a new public layer replaces the
    // old, and only a plain graphics layer can be made again that way.
    if (m_layer->layerType() != QmlEnums::LayerTypeGraphics) {
        qCWarning(qmlLayerCategory) << Q_FUNC_INFO << "Unable to change the rendering mode of" << objectType();
        return;
    }
    // Read before the swap, because m_layer points at the new layer once replaceGraphicsLayer()
    // returns.
    const int rotation = m_layer->markerRotationMode();
    replaceGraphicsLayer(new GraphicsLayer(static_cast<RenderingMode>(mode)));
    m_layer->setMarkerRotationMode(rotation);
    emit renderingModeChanged();
}

void QmlGraphicsLayer::replaceGraphicsLayer(GraphicsLayer* owned)
{
    // Has to come first: disconnectSignals() works on m_layer, which must still be the old layer.
    disconnectSignals();
    // Only a layer that is this wrapper's child may be deleted here; a public layer handed in from
    // outside belongs to someone else. deleteLater() waits for the event loop, so code further up
    // the stack can finish with the old layer.
    if (m_layer && m_layer->parent() == this)
        m_layer->deleteLater();
    m_layer = owned;
    owned->setParent(this);
    attachRtObject(m_layer);
    connectSignals();
    // The cached ids belong to the old layer; the next list read fetches those of the new one.
    m_idCache.clear();
}

QmlEnums::MarkerRotationMode QmlGraphicsLayer::markerRotationMode() const
{
    return static_cast<QmlEnums::MarkerRotationMode>(m_layer ? m_layer->markerRotationMode() : 0);
}

void QmlGraphicsLayer::setMarkerRotationMode(QmlEnums::MarkerRotationMode mode)
{
    if (!m_layer || mode == markerRotationMode())
        return;
    m_layer->setMarkerRotationMode(mode);
    emit markerRotationModeChanged();
}

int QmlGraphicsLayer::numberOfGraphics() const
{
    return m_layer ? m_layer->numberOfGraphics() : 0;
}

int QmlGraphicsLayer::minDrawOrder() const
{
    return m_layer ? m_layer->minDrawOrder() : 0;
}

int QmlGraphicsLayer::maxDrawOrder() const
{
    return m_layer ? m_layer->maxDrawOrder() : 0;
}

QStringList QmlGraphicsLayer::selectionIds() const
{
    return m_layer ? QmlRuntimeUtility::idsToStringList(m_layer->selectionIds()) : QStringList();
}

QColor QmlGraphicsLayer::selectionColor() const
{
    return m_layer ? m_layer->selectionColor() : QColor();
}

void QmlGraphicsLayer::setSelectionColor(const QColor& color)
{
    if (!m_layer || color == m_layer->selectionColor())
        return;
    m_layer->setSelectionColor(color);
    emit selectionColorChanged();
}

QmlSymbol* QmlGraphicsLayer::selectionSymbol() const
{
    return m_layer ? QmlSymbolFactory::create(m_layer->selectionSymbol(), nullptr) : nullptr;
}

void QmlGraphicsLayer::setSelectionSymbol(QmlSymbol* symbol)
{
    if (!m_layer)
        return;
    // Null is accepted with a warning and sets a default-constructed symbol, unlike setRenderer(),
    // where null leaves the current renderer in place.
    if (!symbol)
        warnNullValue("selectionSymbol");
    m_layer->setSelectionSymbol(symbol ? symbol->rtSymbol() : VexaRuntimeQt::Symbol());
    emit selectionSymbolChanged();
}

bool QmlGraphicsLayer::hasRenderer() const
{
    return m_layer && m_layer->hasRenderer();
}

QmlRenderer* QmlGraphicsLayer::renderer() const
{
    return m_layer ? QmlRendererFactory::create(m_layer->renderer(), nullptr) : nullptr;
}

void QmlGraphicsLayer::setRenderer(QmlRenderer* renderer)
{
    if (!m_layer)
        return;
    if (renderer)
        m_layer->setRenderer(renderer->rtRenderer());
    else
        warnNullValue("renderer");
    emit rendererChanged();
}

QStringList QmlGraphicsLayer::graphicIds() const
{
    return m_layer ? QmlRuntimeUtility::idsToStringList(m_layer->graphicIds()) : QStringList();
}

// Leaves m_idCache to its callers, which pass an id above 0 on to noteAdded(). The graphic is tied
// to this layer only after the public layer has accepted it, so a refused one keeps whatever layer
// it had.
qint64 QmlGraphicsLayer::addGraphic(QmlGraphic* graphic)
{
    if (!graphic || !m_layer)
        return -1;
    const qint64 id = m_layer->addGraphic(graphic->rtGraphic());
    if (id != -1)
        graphic->setLayer(this);
    else
        qCWarning(qmlLayerCategory) << Q_FUNC_INFO << "Failed to add graphic" << graphic->runtimeJsonText();
    return id;
}

// Tries the value as a QML wrapper, then as a public graphic, and takes anything else as graphic
// JSON. An accepted map with new id 12 returns "12" and emits graphicsChanged; a refusal returns
// "-1" and emits nothing.
QString QmlGraphicsLayer::addGraphic(const QVariant& value)
{
    qint64 id = -1;
    QVariant plain = value;
    // A script object can arrive wrapped in a QJSValue. Unwrapping it yields the QObject pointer
    // or the map that the branches below look for.
    if (plain.userType() == qMetaTypeId<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    if (auto* graphic = qobject_cast<QmlGraphic*>(plain.value<QObject*>())) {
        // The pointer argument selects the qint64 overload, so this is not a recursion.
        id = addGraphic(graphic);
    } else if (auto* given = qobject_cast<VexaRuntimeQt::Graphic*>(plain.value<QObject*>())) {
        // A public graphic of the application's C++ side (one runtime runs
        // in the process): the layer takes it over, as the public layer's
        // addGraphic does; a refused one stays its caller's.
        if (m_layer)
            id = m_layer->addGraphic(given);
    } else if (m_layer) {
        VexaRuntimeQt::Graphic* graphic = QmlGraphic::rtGraphic(plain, this);
        id = m_layer->addGraphic(graphic);
        // A refused graphic would stay the layer's child for good.
        if (id == -1)
            delete graphic;
    }
    if (id > 0) {
        noteAdded(id);
        emit graphicsChanged();
    }
    return QString::number(id);
}

bool QmlGraphicsLayer::updateGraphic(const QString& id, const QVariant& value)
{
    if (!m_layer)
        return false;
    QVariant plain = value;
    if (plain.userType() == qMetaTypeId<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    // Keeps a wrapper's graphic from being deleted below when the layer refuses the update, since
    // the wrapper goes on using it.
    const bool ownGraphic = !qobject_cast<QmlGraphic*>(plain.value<QObject*>());
    VexaRuntimeQt::Graphic* graphic = QmlGraphic::rtGraphic(plain, this);
    const bool updated = m_layer->updateGraphic(QmlRuntimeUtility::idFromString(id), graphic);
    if (!updated && ownGraphic)
        delete graphic;
    return updated;
}

// Does not return null: an id the layer does not know, or a missing layer, still gives a new
// wrapper for that key. Callers cannot use the result to test whether a graphic exists.
QmlGraphic* QmlGraphicsLayer::graphic(const QString& id)
{
    const qint64 key = QmlRuntimeUtility::idFromString(id);
    // A graphic with a wrapper already (declared, added as an object) keeps
    // it: a second wrapper would take its registry entry.
    if (m_layer) {
        if (VexaRuntimeQt::Graphic* known = m_layer->graphic(key)) {
            if (auto* existing = qobject_cast<QmlGraphic*>(QmlObject::wrapperOf(known))) {
                existing->setLayer(this);
                return existing;
            }
        }
    }
    auto* wrapper = new QmlGraphic(this, key);
    // Leaves the new wrapper's lifetime to the QML garbage collector instead of the C++ side. A
    // wrapper found above keeps the ownership it already has.
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

void QmlGraphicsLayer::removeGraphic(const QString& id)
{
    if (!m_layer)
        return;
    m_layer->removeGraphic(QmlRuntimeUtility::idFromString(id));
    // The whole cache is dropped instead of one entry. With [4, 7, 9] cached and "7" removed, the
    // next list read asks the layer for its ids again.
    m_idCache.clear();
    emit graphicsChanged();
}

void QmlGraphicsLayer::removeAllGraphics()
{
    if (!m_layer)
        return;
    m_layer->removeAllGraphics();
    m_idCache.clear();
    emit graphicsChanged();
}

// Starts the search only; the ids come back through graphicIdsComplete and leave as
// findGraphicsComplete. Without a layer no search starts, so no such signal follows.
void QmlGraphicsLayer::findGraphics(float xPixel, float yPixel, int tolerance, int numberOfResults)
{
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << "X=" << xPixel << "Y=" << yPixel << "Tolerance=" << tolerance;
    if (m_layer)
        m_layer->findGraphics(xPixel, yPixel, tolerance, numberOfResults);
}

void QmlGraphicsLayer::findGraphic(float xPixel, float yPixel, int tolerance)
{
    // Shares the path of findGraphics() with a limit of one result, so the answer is still a list.
    findGraphics(xPixel, yPixel, tolerance, 1);
}

void QmlGraphicsLayer::bringGraphicToFront(const QString& id)
{
    if (m_layer)
        m_layer->bringGraphicToFront(QmlRuntimeUtility::idFromString(id));
}

void QmlGraphicsLayer::sendGraphicToBack(const QString& id)
{
    if (m_layer)
        m_layer->sendGraphicToBack(QmlRuntimeUtility::idFromString(id));
}

// False means either that the layer refused the change or that there is no layer.
bool QmlGraphicsLayer::updateGraphicDrawOrder(const QString& id, int drawOrder)
{
    return m_layer && m_layer->updateGraphicDrawOrder(QmlRuntimeUtility::idFromString(id), drawOrder);
}

bool QmlGraphicsLayer::isGraphicVisible(const QString& id)
{
    return m_layer && m_layer->isGraphicVisible(QmlRuntimeUtility::idFromString(id));
}

void QmlGraphicsLayer::setGraphicVisible(const QString& id, bool visible)
{
    if (m_layer)
        m_layer->setGraphicVisible(QmlRuntimeUtility::idFromString(id), visible);
}

void QmlGraphicsLayer::selectGraphic(const QString& id)
{
    if (m_layer)
        m_layer->selectGraphic(QmlRuntimeUtility::idFromString(id));
}

void QmlGraphicsLayer::unselectGraphic(const QString& id)
{
    if (m_layer)
        m_layer->unselectGraphic(QmlRuntimeUtility::idFromString(id));
}

void QmlGraphicsLayer::clearSelection()
{
    if (m_layer)
        m_layer->clearSelection();
}

bool QmlGraphicsLayer::isGraphicSelected(const QString& id)
{
    return m_layer && m_layer->isGraphicSelected(QmlRuntimeUtility::idFromString(id));
}

void QmlGraphicsLayer::componentComplete()
{
    QmlLayer::componentComplete();
    if (m_declaredGraphics.isEmpty())
        return;
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << "Adding" << m_declaredGraphics.size() << "declared graphics";
    // The loop runs over a copy and the member is emptied first, so a graphic queued while these
    // are added cannot alter the list being walked. A graphic destroyed since its declaration
    // reads as null from its QPointer; addGraphic() answers -1 and it is skipped.
    const QList<QPointer<QmlGraphic>> declared = m_declaredGraphics;
    m_declaredGraphics.clear();
    for (const QPointer<QmlGraphic>& graphic : declared) {
        const qint64 id = addGraphic(graphic.data());
        if (id > 0)
            noteAdded(id);
    }
}

void QmlGraphicsLayer::onGraphicIdsComplete(const QList<qint64>& graphicIDs)
{
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << graphicIDs.size();
    // Ids go to QML as text because a JavaScript number holds integers exactly only up to 2^53,
    // less than a qint64 can reach.
    emit findGraphicsComplete(QmlRuntimeUtility::idsToStringList(graphicIDs));
}

// Works only as a slot: sender() is null on a direct call, which ends in the log message below.
// The changed wrapper writes itself back through updateInLayer().
void QmlGraphicsLayer::onGraphicChanged()
{
    auto* graphic = qobject_cast<QmlGraphic*>(sender());
    if (!graphic) {
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Unable to cast to Graphic" << sender();
        return;
    }
    if (!graphic->updateInLayer())
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Unable to update Graphic" << graphic->uniqueId()
                                     << graphic->runtimeJsonText();
}

QQmlListProperty<QmlGraphic> QmlGraphicsLayer::graphics()
{
    // The second this becomes list->data, from which the static callbacks get back to their layer.
    return QQmlListProperty<QmlGraphic>(this, this, &QmlGraphicsLayer::appendGraphic, &QmlGraphicsLayer::graphicCount,
        &QmlGraphicsLayer::graphicAt, &QmlGraphicsLayer::clearGraphics);
}

// An empty cache counts as not yet filled, so a layer without graphics is asked again on each
// read.
void QmlGraphicsLayer::fillIdCache()
{
    if (m_idCache.isEmpty() && m_layer)
        m_idCache = m_layer->graphicIds();
}

void QmlGraphicsLayer::noteAdded(qint64 id)
{
    // Appending to an unfilled cache would make it look complete. With three graphics in the layer
    // and nothing cached, adding id 9 would leave [9], and the list would report one graphic
    // instead of four.
    if (!m_idCache.isEmpty())
        m_idCache.append(id);
}

void QmlGraphicsLayer::appendGraphic(QQmlListProperty<QmlGraphic>* list, QmlGraphic* graphic)
{
    auto* self = static_cast<QmlGraphicsLayer*>(list->data);
    // While the element is still being declared the graphic is only queued; componentComplete()
    // adds it in the same order.
    if (self->isDeclaring()) {
        self->m_declaredGraphics.append(graphic);
        return;
    }
    const qint64 id = self->addGraphic(graphic);
    if (id > 0)
        self->noteAdded(id);
}

int QmlGraphicsLayer::graphicCount(QQmlListProperty<QmlGraphic>* list)
{
    auto* self = static_cast<QmlGraphicsLayer*>(list->data);
    self->fillIdCache();
    return self->m_idCache.size();
}

QmlGraphic* QmlGraphicsLayer::graphicAt(QQmlListProperty<QmlGraphic>* list, int index)
{
    auto* self = static_cast<QmlGraphicsLayer*>(list->data);
    self->fillIdCache();
    // With [4, 7] cached, index 1 gives id 7 and so graphic("7"). Index 2 or a negative one gives
    // id 0, for which graphic() still returns a wrapper.
    const qint64 id = index >= 0 && index < self->m_idCache.size() ? self->m_idCache.at(index) : 0;
    return self->graphic(QString::number(id));
}

void QmlGraphicsLayer::clearGraphics(QQmlListProperty<QmlGraphic>* list)
{
    auto* self = static_cast<QmlGraphicsLayer*>(list->data);
    if (self->m_layer)
        self->m_layer->removeAllGraphics();
    self->m_idCache.clear();
}

#include "moc_QmlGraphicsLayer.cpp"
