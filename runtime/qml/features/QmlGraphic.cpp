/*
 * Wraps one public graphic for QML and sends each change either straight to that graphic or, once
 * it sits in a layer, through the layer by id. The setters share one path: leave if there is no
 * graphic, pick the route with inLayer(), then signal. While the object is being declared, the
 * geometry and symbol given to it are also watched, so that later edits to them are applied again
 * until componentComplete(). If the public graphic dies first, the wrapper drops its pointers and
 * the getters fall back to neutral values. The static helpers at the end turn script values into
 * public graphics.
 */
#include "features/QmlGraphic.h"

#include "core/QmlLogging.h"
#include "core/QmlUtility.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlPoint.h"
#include "symbology/QmlSymbol.h"
#include "symbology/QmlSymbolFactory.h"
#include "symbology/QmlSymbolJson.h"

#include "core/variant_to_json.h"
#include "features/Graphic.h"
#include "layers/GraphicsLayer.h"

#include <QQmlEngine>
#include <QQmlListReference>

using VexaRuntimeQt::Graphic;
using VexaRuntimeQt::GraphicsLayer;

namespace {

// The type flag is tested first, so value<QObject*>() is asked only of variants that hold an
// object pointer. An object of another class yields null through qobject_cast.
QmlGraphic* graphicObject(const QVariant& value)
{
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
        return qobject_cast<QmlGraphic*>(value.value<QObject*>());
    return nullptr;
}

// True for a null object pointer too, since only the type is looked at; rtGraphic() relies on this
// to tell a null object from a value of a wrong kind.
bool holdsObject(const QVariant& value)
{
    return QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject;
}

// The graphic's JSON form: the symbol's colours (or the top-level ones)
// as [r, g, b, a] lists, the public reader's form. Written by the API's own
// writer, not through a QJsonObject: on adds of many graphics the JSON
// object tree cost as much as everything else together.
void readGraphicJson(Graphic* graphic, const QVariantMap& map)
{
    graphic->setJson(VexaRuntimeQt::variant_map_to_json(normalizeSymbolColors(map)),
        VexaRuntimeQt::SpatialReference(), QString());
}

} // namespace

// The new public graphic is a child of the wrapper, so it dies with it unless rtGraphics() moves
// it to another parent.
QmlGraphic::QmlGraphic(QObject* parent)
    : QmlFeature(parent, true)
    , m_graphic(new Graphic(this))
{
    attachRtObject(m_graphic);
    watchGraphic();
}

QmlGraphic::QmlGraphic(QObject* rtObject, QObject* parent)
    : QmlFeature(parent, true)
    , m_graphic(qobject_cast<Graphic*>(rtObject))
{
    watchGraphic();
}

QmlGraphic::QmlGraphic(QmlObject* layer, qint64 id, QObject* parent)
    : QmlFeature(parent, true)
    , m_layer(layer)
{
    // publicLayer() reads m_layer, which the initializer list has already set. An id for which the
    // layer returns null leaves a wrapper without a graphic.
    if (GraphicsLayer* graphics = publicLayer())
        m_graphic = graphics->graphic(id);
    if (m_graphic)
        attachRtObject(m_graphic);
    watchGraphic();
}

QmlGraphic::~QmlGraphic()
{
    // The handler writes to members of this object, so it is cut off while they still exist.
    disconnect(m_destroyed);
    forgetInitObjects();
}

void QmlGraphic::watchGraphic()
{
    if (!m_graphic)
        return;
    // Direct: nothing may reach the graphic between its end and the wrapper
    // learning of it.
    m_destroyed = connect(
        m_graphic, &QObject::destroyed, this,
        [this] {
            // The layer goes as well: without a graphic, layer() must not go on naming one.
            m_graphic = nullptr;
            m_layer = nullptr;
            disconnect(m_destroyed);
        },
        Qt::DirectConnection);
}

VexaRuntimeQt::Feature* QmlGraphic::rtFeature() const
{
    return m_graphic;
}

qint64 QmlGraphic::id() const
{
    // The fallback of -1 fails the id > 0 test of inLayer(), as does a graphic whose id is 0.
    return m_graphic ? m_graphic->uniqueId() : -1;
}

// Null in two cases: no layer is set or it has been destroyed, or its runtime object is not a
// graphics layer.
GraphicsLayer* QmlGraphic::publicLayer() const
{
    return m_layer ? qobject_cast<GraphicsLayer*>(m_layer->rtObject()) : nullptr;
}

bool QmlGraphic::inLayer() const
{
    return m_graphic && publicLayer() && id() > 0;
}

// Guard for the operations that make sense only inside a layer. It raises the error itself, so
// callers just return on false.
bool QmlGraphic::requireLayer()
{
    if (inLayer())
        return true;
    raiseError(QmlEnums::CategoryProperty, QStringLiteral("Graphic is not in a layer"));
    return false;
}

// Carries geometry, symbol and attributes only; draw order, visibility and selection are not part
// of the map.
QVariantMap QmlGraphic::variantMap() const
{
    if (!m_graphic)
        return {};
    return { { QStringLiteral("geometry"), QmlGeometry::toVariantMap(m_graphic->geometry()) },
        { QStringLiteral("symbol"), symbolJsonMap(m_graphic->symbol()) },
        { QStringLiteral("attributes"), m_graphic->attributes() } };
}

void QmlGraphic::setJson(const QVariantMap& json)
{
    if (!m_graphic)
        return;
    // The graphic itself is filled first, because the layer is then handed the whole graphic to
    // update from.
    readGraphicJson(m_graphic, json);
    if (inLayer()) {
        publicLayer()->updateGraphic(id(), m_graphic.data());
        emit geometryChanged();
        emit symbolChanged();
        emit attributesChanged();
        emit objectChanged();
        return;
    }
    emit attributesChanged();
    emit geometryChanged();
    emit uniqueIdChanged();
    emit geometryChanged();
    emit symbolChanged();
    emit attributesChanged();
    emit drawOrderChanged();
    emit layerChanged();
}

QString QmlGraphic::uniqueId() const
{
    return m_graphic ? QString::number(id()) : QString();
}

void QmlGraphic::setGeometry(QmlGeometry* geometry)
{
    // During declaration the object is remembered as well as its value, since its own properties
    // may be set after it is assigned here. The inequality test keeps a repeated call from
    // onInitGeometryChanged() from connecting twice.
    if (isDeclaring() && geometry != m_initGeometry) {
        disconnectInitGeometry();
        m_initGeometry = geometry;
        if (geometry) {
            connect(geometry, &QmlObject::objectChanged, this, &QmlGraphic::onInitGeometryChanged);
            // A point tells its coordinate changes by its own signal only.
            if (auto* point = qobject_cast<QmlPoint*>(geometry))
                connect(point, &QmlPoint::geometryChanged, this, &QmlGraphic::onInitGeometryChanged);
        }
    }
    if (!m_graphic)
        return;
    // A null geometry becomes an empty one, which clears the graphic's geometry.
    const VexaRuntimeQt::Geometry value = geometry ? geometry->geometry() : VexaRuntimeQt::Geometry();
    if (inLayer()) {
        // When the layer refuses the change, no signal is sent, so bindings do not read a change
        // that did not happen.
        if (!publicLayer()->updateGraphic(id(), value))
            return;
    } else {
        m_graphic->setGeometry(value);
    }
    emit geometryChanged();
    emit objectChanged();
}

// Builds the wrapper from the graphic's current symbol, not from the object last passed to
// setSymbol().
QmlSymbol* QmlGraphic::symbol() const
{
    return m_graphic ? QmlSymbolFactory::create(m_graphic->symbol(), nullptr) : nullptr;
}

void QmlGraphic::setSymbol(QmlSymbol* symbol)
{
    // Same scheme as in setGeometry(): the old symbol is released before the new one is watched,
    // so only the latest assignment is followed.
    if (isDeclaring() && symbol != m_initSymbol) {
        if (m_initSymbol)
            disconnect(m_initSymbol, &QmlObject::objectChanged, this, &QmlGraphic::onInitSymbolChanged);
        m_initSymbol = symbol;
        if (symbol)
            connect(symbol, &QmlObject::objectChanged, this, &QmlGraphic::onInitSymbolChanged);
    }
    if (!m_graphic)
        return;
    const VexaRuntimeQt::Symbol value = symbol ? symbol->rtSymbol() : VexaRuntimeQt::Symbol();
    if (inLayer()) {
        if (!publicLayer()->updateGraphic(id(), value))
            return;
    } else {
        m_graphic->setSymbol(value);
    }
    emit symbolChanged();
    emit objectChanged();
}

void QmlGraphic::setAttributes(const QVariantMap& attributes)
{
    if (!m_graphic)
        return;
    if (inLayer()) {
        if (!publicLayer()->updateGraphic(id(), attributes))
            return;
    } else {
        m_graphic->setAttributes(attributes);
    }
    emit attributesChanged();
}

int QmlGraphic::drawOrder() const
{
    return m_graphic ? m_graphic->drawOrder() : 0;
}

void QmlGraphic::setDrawOrder(int drawOrder)
{
    // An equal order returns early without a signal. With no graphic the getter reports 0 and this
    // setter does nothing.
    if (!m_graphic || drawOrder == m_graphic->drawOrder())
        return;
    if (inLayer()) {
        if (!publicLayer()->updateGraphicDrawOrder(id(), drawOrder))
            return;
    } else {
        m_graphic->setDrawOrder(drawOrder);
    }
    emit drawOrderChanged();
}

QmlObject* QmlGraphic::layer() const
{
    return m_layer;
}

bool QmlGraphic::isVisible() const
{
    return m_graphic && m_graphic->isVisible();
}

void QmlGraphic::setVisible(bool visible)
{
    if (!m_graphic || visible == m_graphic->isVisible())
        return;
    if (inLayer())
        publicLayer()->setGraphicVisible(id(), visible);
    else
        m_graphic->setVisible(visible);
    emit visibleChanged();
}

bool QmlGraphic::isSelected() const
{
    return m_graphic && m_graphic->isSelected();
}

void QmlGraphic::setSelected(bool selected)
{
    if (!m_graphic || selected == m_graphic->isSelected())
        return;
    // The layer has separate calls for selecting and unselecting, while a standalone graphic takes
    // the flag directly.
    if (inLayer()) {
        if (selected)
            publicLayer()->selectGraphic(id());
        else
            publicLayer()->unselectGraphic(id());
    } else {
        m_graphic->setSelected(selected);
    }
    emit selectedChanged();
}

// Only the wrapper's side of joining is handled here: the back pointer, the ownership and the
// signals. The graphic is not added to the layer by this call.
void QmlGraphic::setLayer(QmlObject* layer)
{
    if (m_layer && m_layer == layer)
        return;
    m_layer = layer;
    // A clone the scripts held joins the layer: from now on the layer keeps
    // it, not the collector.
    if (layer && !parent() && QQmlEngine::objectOwnership(this) == QQmlEngine::JavaScriptOwnership) {
        // The parent is set before the ownership changes, so the wrapper has an owner when the
        // collector lets go of it.
        setParent(layer);
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    }
    if (layer)
        emit uniqueIdChanged();
    emit layerChanged();
}

bool QmlGraphic::updateInLayer()
{
    // The id test comes first, so publicLayer() is not null when it is used.
    return inLayer() && publicLayer()->updateGraphic(id(), m_graphic.data());
}

QmlGraphic* QmlGraphic::clone() const
{
    if (!m_graphic)
        return nullptr;
    // The copy starts without a parent because its wrapper does not exist yet; once made, the
    // wrapper adopts it and they share one lifetime. The wrapper has no parent either, which is
    // what setLayer() looks for when a clone joins.
    auto* copy = static_cast<Graphic*>(m_graphic->createInstance(nullptr));
    QmlGraphic* wrapper = QmlObject::newWrapper<QmlGraphic>(copy, nullptr);
    copy->setParent(wrapper);
    // Nobody else holds the clone until it joins a layer.
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

void QmlGraphic::bringToFront()
{
    if (requireLayer())
        publicLayer()->bringGraphicToFront(id());
}

void QmlGraphic::sendToBack()
{
    if (requireLayer())
        publicLayer()->sendGraphicToBack(id());
}

void QmlGraphic::moveTo(const QVariant& point)
{
    if (!requireLayer())
        return;
    // The point is converted only after the layer check, so a call outside a layer reports the
    // missing layer, whatever the argument.
    const VexaRuntimeQt::Point value = QmlPoint::rtPoint(point);
    if (value.isEmpty()) {
        raiseError(QmlEnums::CategoryParameter, QStringLiteral("Cannot move to null point"));
        return;
    }
    publicLayer()->moveGraphic(id(), value);
}

Graphic* QmlGraphic::rtGraphic(const QVariant& value, QObject* parent)
{
    const QVariant plain = QmlUtility::plainValue(value);
    if (holdsObject(plain)) {
        if (QmlGraphic* graphic = graphicObject(plain))
            return graphic->rtGraphic();
        // A null object is an accepted way to say "no graphic" and gives null without the warning
        // below.
        if (!plain.value<QObject*>())
            return nullptr;
    } else if (plain.canConvert<QVariantMap>()) {
        // The caller's parent owns the new graphic; with a null parent the caller has to delete
        // it.
        auto* graphic = new Graphic(parent);
        readGraphicJson(graphic, plain.toMap());
        return graphic;
    }
    qCWarning(qmlFeatureCategory) << Q_FUNC_INFO << "Unknown" << plain;
    return nullptr;
}

QList<Graphic*> QmlGraphic::rtGraphics(const QVariant& value, QObject* parent)
{
    QList<Graphic*> graphics;
    // The caller keeps what it gets: a public graphic its wrapper owns
    // would go with the wrapper.
    auto takeOut = [parent](QmlGraphic* wrapper) -> Graphic* {
        // A graphic with another parent, or with none, keeps it: only the wrapper's own child is
        // moved.
        Graphic* graphic = wrapper ? wrapper->rtGraphic() : nullptr;
        if (graphic && graphic->parent() == wrapper)
            graphic->setParent(parent);
        return graphic;
    };
    // A typed QML list is read through its reference. Null entries are skipped here, whereas the
    // variant list below keeps a null in their place.
    if (value.canConvert<QQmlListReference>()) {
        const QQmlListReference list = value.value<QQmlListReference>();
        if (list.isValid() && list.canCount() && list.canAt() && list.listElementType()
            && list.listElementType()->inherits(&QmlGraphic::staticMetaObject)) {
            for (int i = 0; i < list.count(); ++i) {
                if (auto* wrapper = qobject_cast<QmlGraphic*>(list.at(i)))
                    graphics.append(takeOut(wrapper));
            }
            return graphics;
        }
    }
    const QVariant plain = QmlUtility::plainValue(value);
    // A value that is not a list gives an empty result, without a warning from here.
    if (!plain.canConvert<QVariantList>())
        return graphics;
    for (const QVariant& element : plain.toList()) {
        const QVariant item = QmlUtility::plainValue(element);
        // Wrappers go through takeOut() for the change of parent, the rest through rtGraphic().
        // For example, a wrapper, a map and a number give three entries: the wrapper's graphic, a
        // new graphic and null.
        if (QmlGraphic* wrapper = graphicObject(item))
            graphics.append(takeOut(wrapper));
        else
            graphics.append(rtGraphic(item, parent));
    }
    return graphics;
}

void QmlGraphic::classBegin()
{
    QmlFeature::classBegin();
    m_initGeometry = nullptr;
    m_initSymbol = nullptr;
}

void QmlGraphic::componentComplete()
{
    // The watches end before the base class completes. From then on, editing the geometry or
    // symbol object no longer reaches the graphic; it has to be assigned again.
    forgetInitObjects();
    QmlFeature::componentComplete();
}

void QmlGraphic::forgetInitObjects()
{
    disconnectInitGeometry();
    if (m_initSymbol)
        disconnect(m_initSymbol, &QmlObject::objectChanged, this, &QmlGraphic::onInitSymbolChanged);
    m_initGeometry = nullptr;
    m_initSymbol = nullptr;
}

void QmlGraphic::disconnectInitGeometry()
{
    if (!m_initGeometry)
        return;
    // Mirrors the connections made in setGeometry(): a point has two, other geometries one.
    disconnect(m_initGeometry, &QmlObject::objectChanged, this, &QmlGraphic::onInitGeometryChanged);
    if (auto* point = qobject_cast<QmlPoint*>(m_initGeometry.data()))
        disconnect(point, &QmlPoint::geometryChanged, this, &QmlGraphic::onInitGeometryChanged);
}

void QmlGraphic::onInitGeometryChanged()
{
    // Passing the same object again skips the connecting part of setGeometry() and just copies its
    // current value into the graphic.
    if (m_initGeometry)
        setGeometry(m_initGeometry);
}

void QmlGraphic::onInitSymbolChanged()
{
    if (m_initSymbol)
        setSymbol(m_initSymbol);
}

#include "moc_QmlGraphic.cpp"
