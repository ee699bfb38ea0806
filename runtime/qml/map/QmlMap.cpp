/*
 * Wraps a public map and its view item in one QML item: property writes and calls go down to the
 * map, and the map's signals come back as QML signals. setUp() builds the map, the view and the
 * connections, tearDown() undoes them, and reset() runs both. Helpers such as the grid or the
 * spatial reference are made on first read and let go with the map they were made for. Layers
 * declared in QML wait for componentComplete(). Pixel coordinates from scripts are checked and
 * made whole before the map sees them.
 */
#include "map/QmlMap.h"

#include "core/QmlBoundary.h"
#include "core/QmlLogging.h"
#include "core/QmlObject.h"
#include "core/variant_integers.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlPolygon.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "layers/QmlLayer.h"
#include "layers/QmlLayerFactory.h"
#include "layers/QmlLayerLegendInfo.h"
#include "map/QmlGrid.h"
#include "map/QmlKeyEvent.h"
#include "map/QmlMouseEvent.h"
#include "map/QmlWheelEvent.h"
#include "values/QmlResolutionList.h"
#include "values/QmlTimeExtent.h"

#include "core/TimeExtent.h"
#include "geometry/Envelope.h"
#include "geometry/GeometryEngine.h"
#include "geometry/Polygon.h"
#include "map/Layer.h"
#include "map/Map.h"
#include "map/MapQuickItem.h"

#include <QJSValue>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <exception>

using VexaRuntimeQt::Envelope;
using VexaRuntimeQt::Map;
using VexaRuntimeQt::Point;

namespace {

// A script value as a plain variant: objects become maps, arrays lists,
// wrapped objects and values what they wrap.
QVariant plainVariant(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

bool finiteEnvelope(const Envelope& envelope)
{
    // An empty envelope is refused before its edges are read, and a single NaN or infinite edge is
    // enough to refuse the rest.
    return !envelope.isEmpty() && std::isfinite(envelope.xMin()) && std::isfinite(envelope.yMin())
        && std::isfinite(envelope.xMax()) && std::isfinite(envelope.yMax());
}

bool isPointValue(const QVariant& value)
{
    // The integer and the floating kind both count; callers read either with toPointF(), which
    // also converts a QPoint.
    return value.userType() == QMetaType::QPoint || value.userType() == QMetaType::QPointF;
}

bool isRectValue(const QVariant& value)
{
    return value.userType() == QMetaType::QRect || value.userType() == QMetaType::QRectF;
}

// The whole pixel toward zero; false for a coordinate no pixel has (NaN,
// infinite, beyond the int range).
bool toPixel(double coordinate, int& pixel)
{
    // 12.9 gives 12 and -3.7 gives -3. On failure pixel keeps its old value, so callers must test
    // the result before using it.
    const std::optional<int> whole = VexaRuntimeQt::bounded_int32(coordinate, VexaRuntimeQt::Fraction::truncate);
    if (!whole)
        return false;
    pixel = *whole;
    return true;
}

} // namespace

QmlMap::QmlMap(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    // The view item takes the keys: within the map's own focus scope its
    // focus becomes active focus whenever the map has it.
    setFlag(ItemIsFocusScope, true);
    // This connection is the item's own and not the map's, so it survives reset() and is made only
    // once.
    connect(this, &QQuickItem::focusChanged, this, &QmlMap::onFocusChanged);
    setUp();
}

QmlMap::~QmlMap()
{
    tearDown();
    m_status = QmlEnums::MapStatusUninitialized;
    emit statusChanged();
}

void QmlMap::setUp()
{
    m_map = new Map;
    // A way back from the public map to this item. tearDown() clears it, because the map can
    // outlive the item until the event loop frees it.
    m_map->setProperty("QmlMap", QVariant::fromValue(static_cast<QObject*>(this)));
    m_view = VexaRuntimeQt::MapQuickItem::create(m_map, this);
    if (m_view) {
        // The map draws below the item's other visual children.
        for (QQuickItem* child : childItems()) {
            if (child != m_view && child->parentItem() == m_view->parentItem()) {
                // childItems() is in stacking order, so going before the first other child puts
                // the view below all of them. This matters on reset(), when QML children already
                // exist and a new view would land on top.
                m_view->stackBefore(child);
                break;
            }
        }
    }
    // The connections from here on share m_map as sender and this item as receiver, so the one
    // wildcard disconnect in tearDown() removes them together.
    connect(m_map, &QObject::destroyed, this, &QmlMap::onRtMapDestroyed);
    connect(m_map, &Map::mapReady, this, &QmlMap::onMapReady);
    connect(m_map, &Map::extentChanged, this, &QmlMap::onExtentChanged);
    connect(m_map, &Map::mousePress, this, &QmlMap::onMousePress);
    connect(m_map, &Map::mouseMove, this, &QmlMap::onMouseMove);
    connect(m_map, &Map::mouseRelease, this, &QmlMap::onMouseRelease);
    connect(m_map, &Map::mousePressRelease, this, &QmlMap::onMousePressRelease);
    connect(m_map, &Map::mouseDoubleClick, this, &QmlMap::onMouseDoubleClick);
    connect(m_map, &Map::mousePressAndHold, this, &QmlMap::onMousePressAndHold);
    connect(m_map, &Map::mouseWheel, this, &QmlMap::onMouseWheel);
    connect(m_map, &Map::keyPress, this, &QmlMap::onKeyPress);
    connect(m_map, &Map::keyRelease, this, &QmlMap::onKeyRelease);
    // After reset() the item still has its old size and no geometry change need follow, so the new
    // view takes the size here.
    if (m_view)
        m_view->setSize(size());
    setStatus(QmlEnums::MapStatusUninitialized);
    emit statusChanged();
}

// The view item goes first: it stops drawing and leaves the map, which is
// then freed from the event loop, after anything queued for it.
void QmlMap::tearDown()
{
    // Deleting through data() is harmless on null, and the guarded pointer reads null afterwards,
    // so later tests of m_view see that the view is gone.
    delete m_view.data();
    delete m_spatialReference.data();
    // The grid object is let go but not deleted: it stays a child of this item, and its own
    // guarded map pointer turns null once the old map is freed. A script still holding it then
    // reads neutral values.
    m_grid = nullptr;
    // It drives the public map's display, which goes with the map.
    delete m_positionDisplay.data();
    m_resolutionList = nullptr;
    if (m_map) {
        // Must come before the map is freed: its destroyed signal would otherwise reach
        // onRtMapDestroyed(), which starts a new map through reset().
        disconnect(m_map.data(), nullptr, this, nullptr);
        m_map->setProperty("QmlMap", QVariant());
        m_map->deleteLater();
        m_map = nullptr;
    }
}

void QmlMap::setStatus(QmlEnums::MapStatus status)
{
    // Only stores the value. Callers emit statusChanged() themselves, after the store, so that
    // handlers read the new status.
    m_status = status;
}

QString QmlMap::objectType() const
{
    return QmlObject::objectTypeName(this);
}

void QmlMap::warnNullValue(const char* propertyName) const
{
    // The wording follows m_declaring, which is true from classBegin() to componentComplete(): a
    // null met while the QML is being built is a declaration, a later one an assignment.
    qCWarning(qmlMapCategory).nospace().noquote()
        << Q_FUNC_INFO << " Null value " << (m_declaring ? "declaration" : "assignment")
        << ": objectType=" << objectType() << " propertyName=" << propertyName;
}

void QmlMap::classBegin()
{
    // The engine calls this before it assigns the declared properties, so appendObject() already
    // sees the flag when declared layers arrive.
    m_declaring = true;
    QQuickItem::classBegin();
}

void QmlMap::componentComplete()
{
    // Cleared first, so a layer appended from a handler during the loop below goes to the map and
    // not into the waiting list.
    m_declaring = false;
    QQuickItem::componentComplete();
    if (m_declaredLayers.isEmpty())
        return;
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << "Adding" << m_declaredLayers.size() << "declared layer(s)";
    // The list is copied and emptied before the loop, since addLayer() emits signals whose
    // handlers can run any script. Layers are added in the order they were declared.
    const QList<QPointer<QmlLayer>> declared = m_declaredLayers;
    m_declaredLayers.clear();
    for (const QPointer<QmlLayer>& layer : declared) {
        // A handler run by an earlier addLayer() may have destroyed this layer; the guarded
        // pointer is null then and the layer is skipped.
        if (layer)
            addLayer(layer);
    }
}

void QmlMap::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // Only the size is passed on: the view is placed relative to this item and moves along with
    // it.
    if (m_view && newGeometry != oldGeometry)
        m_view->setSize(newGeometry.size());
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
}

// The common path of the simple setters: nothing happens without a map or when the map already has
// the value; otherwise the value is written and then signalled. The comparison is exact, so with a
// scale of 5000 another 5000 is dropped and 5000.1 goes through. The members are called on data()
// because QPointer has no operator for pointers to members.
template <typename T, typename Getter, typename Setter>
void QmlMap::forward(T value, Getter getter, Setter setter, void (QmlMap::*changed)())
{
    if (!m_map || value == (m_map.data()->*getter)())
        return;
    (m_map.data()->*setter)(value);
    emit(this->*changed)();
}

// Settings.

double QmlMap::mapScale() const
{
    return m_map->scale();
}

void QmlMap::setMapScale(double scale)
{
    forward(scale, &Map::scale, &Map::setScale, &QmlMap::mapScaleChanged);
}

double QmlMap::minMapScale() const
{
    return m_map->minScale();
}

void QmlMap::setMinMapScale(double scale)
{
    forward(scale, &Map::minScale, &Map::setMinScale, &QmlMap::minMapScaleChanged);
}

double QmlMap::maxMapScale() const
{
    return m_map->maxScale();
}

void QmlMap::setMaxMapScale(double scale)
{
    forward(scale, &Map::maxScale, &Map::setMaxScale, &QmlMap::maxMapScaleChanged);
}

bool QmlMap::isWrapAroundEnabled() const
{
    return m_map->isWrapAroundEnabled();
}

void QmlMap::setWrapAroundEnabled(bool enabled)
{
    forward(enabled, &Map::isWrapAroundEnabled, &Map::setWrapAroundEnabled, &QmlMap::wrapAroundEnabledChanged);
}

bool QmlMap::isVexaLogoVisible() const
{
    return m_map->isLogoVisible();
}

void QmlMap::setVexaLogoVisible(bool visible)
{
    forward(visible, &Map::isLogoVisible, &Map::setLogoVisible, &QmlMap::vexaLogoVisibleChanged);
}

bool QmlMap::isHidingNoDataTiles() const
{
    return m_map->isHidingNoDataTiles();
}

void QmlMap::setHidingNoDataTiles(bool hiding)
{
    if (hiding == m_map->isHidingNoDataTiles())
        return;
    // Not done with forward(), because the write runs inside guarded() and the signal may follow
    // only when that reports success.
    if (!QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { m_map->setHidingNoDataTiles(hiding); }))
        return;
    emit hidingNoDataTilesChanged();
}

double QmlMap::mapRotation() const
{
    return m_map->rotation();
}

void QmlMap::setMapRotation(double degrees)
{
    // Plain degrees are compared, so 360 is written even when the map stands at 0. forward() does
    // not fit here: setRotation() is also called with three arguments, and forward() passes its
    // setter just one.
    if (degrees == m_map->rotation())
        return;
    m_map->setRotation(degrees);
    emit mapRotationChanged();
}

void QmlMap::setMapRotation(double degrees, float x, float y)
{
    // The angle alone cannot tell whether x and y make a difference, so this form compares nothing
    // and writes and signals each time.
    m_map->setRotation(degrees, x, y);
    emit mapRotationChanged();
}

bool QmlMap::isPanAnimationEnabled() const
{
    return m_map->isPanAnimationEnabled();
}

void QmlMap::setPanAnimationEnabled(bool enabled)
{
    forward(enabled, &Map::isPanAnimationEnabled, &Map::setPanAnimationEnabled, &QmlMap::panAnimationEnabledChanged);
}

double QmlMap::animationDuration() const
{
    return m_map->animationDuration();
}

void QmlMap::setAnimationDuration(double seconds)
{
    forward(seconds, &Map::animationDuration, &Map::setAnimationDuration, &QmlMap::animationDurationChanged);
}

QmlEnums::AnimationMode QmlMap::animationMode() const
{
    // The mode crosses to the public map by number in both directions, so the values of QmlEnums
    // must match the map's.
    return static_cast<QmlEnums::AnimationMode>(m_map->animationMode());
}

void QmlMap::setAnimationMode(QmlEnums::AnimationMode mode)
{
    forward(int(mode), &Map::animationMode, &Map::setAnimationMode, &QmlMap::animationModeChanged);
}

int QmlMap::panTolerance() const
{
    return m_map->panTolerance();
}

void QmlMap::setPanTolerance(int pixels)
{
    forward(pixels, &Map::panTolerance, &Map::setPanTolerance, &QmlMap::panToleranceChanged);
}

bool QmlMap::isPanToleranceEnabled() const
{
    return m_map->isPanToleranceEnabled();
}

void QmlMap::setPanToleranceEnabled(bool enabled)
{
    forward(enabled, &Map::isPanToleranceEnabled, &Map::setPanToleranceEnabled, &QmlMap::panToleranceEnabledChanged);
}

bool QmlMap::isZoomSnapEnabled() const
{
    return m_map->isZoomSnapEnabled();
}

void QmlMap::setZoomSnapEnabled(bool enabled)
{
    forward(enabled, &Map::isZoomSnapEnabled, &Map::setZoomSnapEnabled, &QmlMap::zoomSnapEnabledChanged);
}

bool QmlMap::isRotationByPinchingEnabled() const
{
    return m_map->isRotationByPinchingEnabled();
}

void QmlMap::setRotationByPinchingEnabled(bool enabled)
{
    forward(enabled, &Map::isRotationByPinchingEnabled, &Map::setRotationByPinchingEnabled,
        &QmlMap::rotationByPinchingEnabledChanged);
}

bool QmlMap::isZoomByPinchingEnabled() const
{
    return m_map->isZoomByPinchingEnabled();
}

void QmlMap::setZoomByPinchingEnabled(bool enabled)
{
    forward(
        enabled, &Map::isZoomByPinchingEnabled, &Map::setZoomByPinchingEnabled, &QmlMap::zoomByPinchingEnabledChanged);
}

QmlEnums::MouseWheelZoomDirection QmlMap::wheelZoomDirection() const
{
    return static_cast<QmlEnums::MouseWheelZoomDirection>(m_map->mouseWheelZoomDirection());
}

void QmlMap::setWheelZoomDirection(QmlEnums::MouseWheelZoomDirection direction)
{
    // Passed as an int like the animation mode, with the same need for matching enum values.
    forward(int(direction), &Map::mouseWheelZoomDirection, &Map::setMouseWheelZoomDirection,
        &QmlMap::wheelZoomDirectionChanged);
}

bool QmlMap::isMagnifierOnPressAndHoldEnabled() const
{
    return m_map->isMagnifierOnPressAndHoldEnabled();
}

void QmlMap::setMagnifierOnPressAndHoldEnabled(bool enabled)
{
    forward(enabled, &Map::isMagnifierOnPressAndHoldEnabled, &Map::setMagnifierOnPressAndHoldEnabled,
        &QmlMap::magnifierOnPressAndHoldEnabledChanged);
}

bool QmlMap::isMapPanningByMagnifierEnabled() const
{
    return m_map->isMapPanningByMagnifierEnabled();
}

void QmlMap::setMapPanningByMagnifierEnabled(bool enabled)
{
    forward(enabled, &Map::isMapPanningByMagnifierEnabled, &Map::setMapPanningByMagnifierEnabled,
        &QmlMap::mapPanningByMagnifierEnabledChanged);
}

bool QmlMap::isKeyboardEnabled() const
{
    return m_map->isKeyboardEnabled();
}

void QmlMap::setKeyboardEnabled(bool enabled)
{
    forward(enabled, &Map::isKeyboardEnabled, &Map::setKeyboardEnabled, &QmlMap::keyboardEnabledChanged);
}

// Extents and view reads.

bool QmlMap::mapEnvelope(QmlEnvelope* extent, Envelope& result) const
{
    // Brings a script's extent into the map's spatial reference. On false, which covers null, a
    // failed projection and an empty or infinite box, result is left alone and the callers neither
    // write nor signal.
    if (!extent)
        return false;
    Envelope envelope = extent->envelope();
    const VexaRuntimeQt::SpatialReference own = envelope.spatialReference();
    const VexaRuntimeQt::SpatialReference target = m_map->spatialReference();
    // Projection is skipped when either side has no reference, as there is nothing to project
    // between, and when both are Web Mercator or both WGS 84, even if the two references do not
    // compare equal. A box in degrees given before the map has a reference therefore goes on in
    // degrees.
    const bool unchanged = own.isEmpty() || target.isEmpty() || (own.isAnyWebMercator() && target.isAnyWebMercator())
        || (own.isWgs84() && target.isWgs84()) || own == target;
    if (!unchanged) {
        // The projected geometry is turned back into an envelope, since that is what the map's
        // extent setters are given.
        if (!QmlBoundary::guarded(this, Q_FUNC_INFO,
                [&] { envelope = VexaRuntimeQt::GeometryEngine::project(envelope, target).queryEnvelope(); }))
            return false;
    }
    // Tested after projecting, because a projection can turn finite edges into infinite ones, as
    // Mercator does at the poles.
    if (!finiteEnvelope(envelope))
        return false;
    result = envelope;
    return true;
}

QmlEnvelope* QmlMap::extent() const
{
    // Each read makes a new object, so two reads never compare equal as objects in a script.
    return qmlScriptOwned(new QmlEnvelope(m_map->extent(), nullptr));
}

void QmlMap::setExtent(QmlEnvelope* extent)
{
    Envelope envelope;
    if (!mapEnvelope(extent, envelope))
        return;
    m_map->setExtent(envelope);
    emit extentChanged();
}

QmlEnvelope* QmlMap::fullExtent() const
{
    return qmlScriptOwned(new QmlEnvelope(m_map->fullExtent(), nullptr));
}

void QmlMap::setFullExtent(QmlEnvelope* extent)
{
    Envelope envelope;
    if (!mapEnvelope(extent, envelope))
        return;
    m_map->setFullExtent(envelope);
    emit fullExtentChanged();
}

QmlPolygon* QmlMap::screenRectangle(double x, double y, double width, double height) const
{
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // The far corner is added up as double and only then cut to a pixel: x 10.6 with width 5.6
    // ends at 16, where cutting both first would give 15. A sum beyond the int range is refused
    // instead of overflowing.
    if (!toPixel(x, x1) || !toPixel(y, y1) || !toPixel(x + width, x2) || !toPixel(y + height, y2)) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "No pixel at" << x << y << width << height;
        return nullptr;
    }
    // Before the map has a spatial reference its points are empty, and a
    // ring cannot start at one.
    return QmlBoundary::guarded(this, Q_FUNC_INFO, [&] {
        VexaRuntimeQt::Polygon polygon;
        polygon.setSpatialReference(m_map->spatialReference());
        // Each corner is converted by itself, because on a rotated map the four do not form an
        // upright box. They run around the rectangle in order, and closing the path joins the last
        // to the first without repeating a point.
        polygon.startPath(m_map->toMapPoint(x1, y1));
        polygon.lineTo(m_map->toMapPoint(x2, y1));
        polygon.lineTo(m_map->toMapPoint(x2, y2));
        polygon.lineTo(m_map->toMapPoint(x1, y2));
        polygon.closeAllPaths();
        return qmlScriptOwned(new QmlPolygon(polygon, nullptr));
    });
}

QmlPolygon* QmlMap::visibleExtent() const
{
    // Uses the item's own size, cut to whole pixels: a width of 800.5 reaches to pixel 800.
    return screenRectangle(0, 0, width(), height());
}

double QmlMap::resolution() const
{
    return m_map->resolution();
}

QString QmlMap::mapUnits() const
{
    return m_map->mapUnits();
}

QmlSpatialReference* QmlMap::spatialReference()
{
    // Made on first read and kept as a child of this item. onMapReady() and tearDown() delete it,
    // which nulls the guarded pointer, so the next read builds one from the map's current
    // reference.
    if (!m_spatialReference)
        m_spatialReference = new QmlSpatialReference(m_map->spatialReference(), this);
    return m_spatialReference;
}

QmlPositionDisplay* QmlMap::positionDisplay()
{
    if (!m_positionDisplay)
        m_positionDisplay = new QmlPositionDisplay(m_map, this);
    return m_positionDisplay;
}

QmlGrid* QmlMap::grid()
{
    // The same object is returned until tearDown() forgets it; the next read then wraps the new
    // map.
    if (!m_grid)
        m_grid = new QmlGrid(m_map, this);
    return m_grid;
}

QmlResolutionList* QmlMap::resolutionList()
{
    if (!m_resolutionList)
        m_resolutionList = new QmlResolutionList(m_map->resolutionList(), this);
    return m_resolutionList;
}

QmlTimeExtent* QmlMap::timeInterval() const
{
    return QmlObject::wrapperFor<QmlTimeExtent>(m_map->timeExtent(), nullptr);
}

void QmlMap::setTimeInterval(QmlTimeExtent* timeExtent)
{
    // The old extent is remembered and not deleted yet, because the map may still be using it.
    QPointer<VexaRuntimeQt::TimeExtent> previous = m_timeInterval;
    // A wrapper without a public object counts as null too, and either one clears the interval.
    if (!timeExtent || !timeExtent->timeExtent()) {
        warnNullValue("timeInterval");
        m_timeInterval = nullptr;
    } else {
        // The map gets a clone owned by this item, so it does not depend on how long the script
        // keeps its own object.
        m_timeInterval = timeExtent->timeExtent()->clone(this);
    }
    m_map->setTimeExtent(m_timeInterval);
    // Only now, with the map switched to the new extent, can the old one go; deleting it earlier
    // would leave the map with a dangling pointer.
    delete previous.data();
    emit timeIntervalChanged();
}

// Layers.

int QmlMap::layerCount() const
{
    return m_map->layerCount();
}

QStringList QmlMap::layerNames() const
{
    return m_map->layerNames();
}

bool QmlMap::addLayer(QmlLayer* layer)
{
    if (!layer) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Null layer";
        return false;
    }
    // With a parent the wrapper belongs to this item, and the script engine does not garbage
    // collect it while the map shows its layer.
    layer->setParent(this);
    const bool added = m_map->addLayer(layer->rtLayer());
    emit layer->statusChanged();
    // Only a map still uninitialized moves on here; onMapReady() later makes it ready. Layers
    // added after that leave the status alone.
    if (m_status == QmlEnums::MapStatusUninitialized) {
        setStatus(QmlEnums::MapStatusInitializing);
        emit statusChanged();
    }
    if (added) {
        emit layersChanged();
        emit layerCountChanged();
    }
    return added;
}

bool QmlMap::insertLayer(QmlLayer* layer, int index)
{
    if (!layer) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Null layer";
        return false;
    }
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << index << layer << layer->property("url");
    layer->setParent(this);
    const bool inserted = m_map->insertLayer(layer->rtLayer(), index);
    if (inserted) {
        emit layersChanged();
        emit layerCountChanged();
    }
    return inserted;
}

bool QmlMap::containsLayer(QmlLayer* layer) const
{
    if (!layer) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Null layer";
        return false;
    }
    return m_map->containsLayer(layer->rtLayer());
}

int QmlMap::layerIndex(VexaRuntimeQt::Layer* layer) const
{
    if (!layer) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Null layer";
        return -1;
    }
    const QList<VexaRuntimeQt::Layer*> layers = m_map->layers();
    for (int i = 0; i < layers.size(); ++i) {
        // Compares implementations and not pointers, since two public layer objects can stand for
        // the same layer. The first match wins, and -1 means the map does not have it.
        if (layers.at(i)->implementation() == layer->implementation())
            return i;
    }
    return -1;
}

QmlLayer* QmlMap::layerByIndex(int index) const
{
    // With 3 layers, 0 to 2 are valid; anything else gives null without asking the map. The
    // wrapper has no parent.
    if (index < 0 || index >= m_map->layerCount())
        return nullptr;
    return QmlLayerFactory::create(m_map->layerByIndex(index), nullptr);
}

QmlLayer* QmlMap::layerByName(const QString& layerName) const
{
    return QmlLayerFactory::create(m_map->layerByName(layerName), nullptr);
}

void QmlMap::removeLayer(QmlLayer* layer)
{
    if (!layer) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Null layer";
        return;
    }
    m_map->removeLayer(layer->rtLayer());
    emit layersChanged();
    emit layerCountChanged();
}

void QmlMap::removeLayerByIndex(int index)
{
    // A bad index changes nothing and signals nothing, it only warns.
    if (index < 0 || index >= m_map->layerCount()) {
        qCWarning(qmlMapCategory).nospace() << Q_FUNC_INFO << " Invalid layer index: " << index;
        return;
    }
    m_map->removeLayerAt(index);
    emit layersChanged();
    emit layerCountChanged();
}

void QmlMap::removeAll()
{
    m_map->removeAllLayers();
    emit layersChanged();
    emit layerCountChanged();
}

bool QmlMap::moveLayer(int currentIndex, int newIndex)
{
    const bool moved = m_map->moveLayer(currentIndex, newIndex);
    // A move changes the order but not the number of layers, so layerCountChanged() stays out.
    if (moved)
        emit layersChanged();
    return moved;
}

QQmlListProperty<QmlLayer> QmlMap::layers()
{
    // The callbacks are static and find their map again through the list's object, which is this
    // item; that is what makes their casts valid.
    return QQmlListProperty<QmlLayer>(
        this, nullptr, &QmlMap::appendLayer, &QmlMap::layerListCount, &QmlMap::layerAt, &QmlMap::clearLayers);
}

void QmlMap::appendLayer(QQmlListProperty<QmlLayer>* list, QmlLayer* layer)
{
    static_cast<QmlMap*>(list->object)->addLayer(layer);
}

int QmlMap::layerListCount(QQmlListProperty<QmlLayer>* list)
{
    return static_cast<QmlMap*>(list->object)->layerCount();
}

QmlLayer* QmlMap::layerAt(QQmlListProperty<QmlLayer>* list, int index)
{
    auto* self = static_cast<QmlMap*>(list->object);
    QmlLayer* layer = self->layerByIndex(index);
    qmlAdoptContextOf(self, layer);
    return layer;
}

void QmlMap::clearLayers(QQmlListProperty<QmlLayer>* list)
{
    static_cast<QmlMap*>(list->object)->removeAll();
}

QQmlListProperty<QObject> QmlMap::objects()
{
    return QQmlListProperty<QObject>(
        this, nullptr, &QmlMap::appendObject, &QmlMap::objectCount, &QmlMap::objectAt, &QmlMap::clearObjects);
}

void QmlMap::appendObject(QQmlListProperty<QObject>* list, QObject* object)
{
    auto* self = static_cast<QmlMap*>(list->object);
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << object;
    if (!object)
        return;
    // Layers are tested before items and plain objects, because they go to the map and not into
    // the item tree. While the QML is still being built they wait in m_declaredLayers for
    // componentComplete().
    if (auto* layer = qobject_cast<QmlLayer*>(object)) {
        if (self->m_declaring)
            self->m_declaredLayers.append(layer);
        else
            self->m_map->addLayer(layer->rtLayer());
    } else if (auto* item = qobject_cast<QQuickItem*>(object)) {
        // An item needs a visual parent to be drawn; setParent() alone would keep it alive but
        // unseen.
        item->setParentItem(self);
    } else {
        object->setParent(self);
    }
}

int QmlMap::objectCount(QQmlListProperty<QObject>* list)
{
    Q_UNUSED(list)
    qCDebug(qmlMapCategory) << Q_FUNC_INFO;
    // The list is for adding only: it reports itself empty, so what was appended cannot be read
    // back through it.
    return 0;
}

QObject* QmlMap::objectAt(QQmlListProperty<QObject>* list, int index)
{
    Q_UNUSED(list)
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << index;
    return nullptr;
}

void QmlMap::clearObjects(QQmlListProperty<QObject>* list)
{
    Q_UNUSED(list)
    qCDebug(qmlMapCategory) << Q_FUNC_INFO;
}

// Coordinates.

QmlPoint* QmlMap::toMapPoint(double x, double y) const
{
    int pixelX = 0;
    int pixelY = 0;
    // Both coordinates must be valid pixels; one NaN or one value beyond the int range gives null
    // with a warning.
    if (!toPixel(x, pixelX) || !toPixel(y, pixelY)) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "No pixel at" << x << y;
        return nullptr;
    }
    return QmlBoundary::guarded(
        this, Q_FUNC_INFO, [&] { return qmlScriptOwned(new QmlPoint(m_map->toMapPoint(pixelX, pixelY), nullptr)); });
}

QmlPoint* QmlMap::toMapPoint(const QVariant& object) const
{
    const QVariant value = plainVariant(object);
    if (isPointValue(value)) {
        const QPointF pixel = value.toPointF();
        // Rounded before the other overload cuts to whole pixels, so 10.6 becomes 11 and not 10. A
        // NaN stays NaN through rounding and is refused there.
        return toMapPoint(std::round(pixel.x()), std::round(pixel.y()));
    }
    // Any object with numeric x and y properties serves. A plain script object has become a map by
    // now and is not taken here; toMapGeometry() accepts that form.
    if (value.canConvert<QObject*>() && value.userType() == QMetaType::QObjectStar) {
        const QObject* source = value.value<QObject*>();
        if (!source) {
            qCDebug(qmlMapCategory) << Q_FUNC_INFO << "Unable to convert QObject:" << object;
            return nullptr;
        }
        const QVariant x = source->property("x");
        const QVariant y = source->property("y");
        const std::optional<int> xPixel = VexaRuntimeQt::bounded_int32(x);
        const std::optional<int> yPixel = VexaRuntimeQt::bounded_int32(y);
        const bool xNumber = xPixel.has_value();
        const bool yNumber = yPixel.has_value();
        // property() returns an invalid variant for a name the object lacks, so a missing x is
        // logged differently from one that holds no usable number.
        if (!x.isValid()) {
            qCDebug(qmlMapCategory) << Q_FUNC_INFO << "Invalid x property";
            return nullptr;
        }
        if (!xNumber) {
            qCDebug(qmlMapCategory) << Q_FUNC_INFO << "x property is not a number" << x;
            return nullptr;
        }
        if (!y.isValid()) {
            qCDebug(qmlMapCategory) << Q_FUNC_INFO << "Invalid y property";
            return nullptr;
        }
        if (!yNumber) {
            qCDebug(qmlMapCategory) << Q_FUNC_INFO << "y property is not a number" << y;
            return nullptr;
        }
        // Both optionals hold a value here, as the tests above have returned otherwise. The ints
        // widen to double and reach the overload for two numbers.
        return toMapPoint(*xPixel, *yPixel);
    }
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << "Unable to convert:" << object;
    return nullptr;
}

QPointF QmlMap::toScreenPoint(const QVariant& point) const
{
    const Point mapPoint = QmlPoint::rtPoint(point);
    // An empty or unreadable point gives the default QPointF, which is (0, 0), along with the
    // warning.
    if (mapPoint.isEmpty()) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Empty or invalid point:" << point;
        return {};
    }
    return QmlBoundary::guarded(this, Q_FUNC_INFO, [&] {
        const Point screen = m_map->toScreenPoint(mapPoint);
        return QPointF(screen.x(), screen.y());
    });
}

QmlGeometry* QmlMap::toMapGeometry(const QVariant& geometry) const
{
    const QVariant value = plainVariant(geometry);
    if (isPointValue(value)) {
        const QPointF pixel = value.toPointF();
        return toMapPoint(pixel.x(), pixel.y());
    }
    if (isRectValue(value)) {
        const QRectF rect = value.toRectF();
        return screenRectangle(rect.x(), rect.y(), rect.width(), rect.height());
    }
    if (value.userType() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        bool xValid = false;
        bool yValid = false;
        bool widthValid = false;
        bool heightValid = false;
        const double x = map.value(QStringLiteral("x")).toDouble(&xValid);
        const double y = map.value(QStringLiteral("y")).toDouble(&yValid);
        const double width = map.value(QStringLiteral("width")).toDouble(&widthValid);
        const double height = map.value(QStringLiteral("height")).toDouble(&heightValid);
        // An object with x 10, y 20, width 100 and height 50 gives a polygon. With x and y alone,
        // or with only one of the two sizes, it gives a point; without a usable x or y it falls
        // through to the warning.
        if (xValid && yValid) {
            if (widthValid && heightValid)
                return screenRectangle(x, y, width, height);
            return toMapPoint(x, y);
        }
    }
    qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Unhandled geometry:" << geometry;
    return nullptr;
}

QVariant QmlMap::fromMapGeometry(const QVariant& geometry) const
{
    const QVariant value = plainVariant(geometry);
    // A value that holds no object converts to a null pointer, which the cast passes on, so it
    // ends in the warning below. Only points are handled; other geometries give an invalid
    // variant.
    if (auto* point = qobject_cast<QmlPoint*>(value.value<QObject*>())) {
        return QmlBoundary::guarded(this, Q_FUNC_INFO, [&] {
            const Point screen = m_map->toScreenPoint(point->pointValue());
            return QVariant(QPointF(screen.x(), screen.y()));
        });
    }
    qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Unhandled geometry:" << geometry;
    return {};
}

// Navigation.

void QmlMap::zoom(double factor)
{
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << factor;
    QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { m_map->zoom(factor); });
}

void QmlMap::zoom(double factor, const QVariant& point)
{
    const Point center = QmlPoint::rtPoint(point);
    // A bad point cancels the zoom instead of falling back to the form without a center; the other
    // zooms that take a point do the same.
    if (center.isEmpty()) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "factor" << factor << "Empty or invalid point:" << point;
        return;
    }
    QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { m_map->zoom(factor, center); });
}

void QmlMap::zoomToScale(double scale)
{
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << scale;
    QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { m_map->zoomToScale(scale); });
}

void QmlMap::zoomToScale(double scale, const QVariant& point)
{
    const Point center = QmlPoint::rtPoint(point);
    if (center.isEmpty()) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "scale" << scale << "Empty or invalid point:" << point;
        return;
    }
    QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { m_map->zoomToScale(scale, center); });
}

void QmlMap::zoomToResolution(double resolution)
{
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << resolution;
    QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { m_map->zoomToResolution(resolution); });
}

void QmlMap::zoomToResolution(double resolution, const QVariant& point)
{
    const Point center = QmlPoint::rtPoint(point);
    if (center.isEmpty()) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "resolution" << resolution << "Empty or invalid point:" << point;
        return;
    }
    QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { m_map->zoomToResolution(resolution, center); });
}

void QmlMap::zoomTo(const QVariant& geometry)
{
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << geometry;
    const VexaRuntimeQt::Geometry target = QmlGeometry::rtGeometry(geometry);
    // An empty geometry has nowhere to zoom to, so the map is left as it is.
    if (!target.isEmpty())
        QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { m_map->zoomTo(target); });
}

void QmlMap::panTo(const QVariant& geometry)
{
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << geometry;
    const VexaRuntimeQt::Geometry target = QmlGeometry::rtGeometry(geometry);
    if (!target.isEmpty())
        QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { m_map->panTo(target); });
}

void QmlMap::refresh()
{
    // Only schedules a repaint of the view; nothing in the map is changed.
    if (m_view)
        m_view->update();
}

void QmlMap::reset()
{
    // Layers and settings held by the old map are not carried over. Handlers get statusChanged()
    // twice, once here after the teardown and again from setUp() when the new map exists.
    tearDown();
    setStatus(QmlEnums::MapStatusUninitialized);
    emit statusChanged();
    setUp();
}

// Signals of the public map.

void QmlMap::onMapReady()
{
    // A reference read before the map was ready may be empty. It is dropped before
    // spatialReferenceChanged() goes out, so handlers that read again get a new one.
    delete m_spatialReference.data();
    setStatus(QmlEnums::MapStatusReady);
    emit statusChanged();
    emit spatialReferenceChanged();
    emit extentChanged();
    emit mapScaleChanged();
}

void QmlMap::onExtentChanged()
{
    // The map's one signal stands for scale and rotation too, so bindings on them are evaluated
    // again even when a pan changed neither.
    emit extentChanged();
    emit mapScaleChanged();
    emit mapRotationChanged();
}

// The event object lives for this one emission; scripts that keep it find
// it gone afterwards.
void QmlMap::emitMouse(void (QmlMap::*signal)(QmlMouseEvent*), QMouseEvent& event)
{
    // Wraps the map's event by reference and emits at once, so what a handler running in that
    // emission accepts is already on the event when this returns to the map.
    QmlMouseEvent wrapped(event, this);
    // The wrapper lives on the stack, so the script engine must never take it over and try to
    // delete it.
    QQmlEngine::setObjectOwnership(&wrapped, QQmlEngine::CppOwnership);
    emit(this->*signal)(&wrapped);
}

void QmlMap::onMousePress(QMouseEvent& event)
{
    emitMouse(&QmlMap::mousePressed, event);
}

void QmlMap::onMouseMove(QMouseEvent& event)
{
    emitMouse(&QmlMap::mousePositionChanged, event);
}

void QmlMap::onMouseRelease(QMouseEvent& event)
{
    emitMouse(&QmlMap::mouseReleased, event);
}

void QmlMap::onMousePressRelease(QMouseEvent& event)
{
    emitMouse(&QmlMap::mouseClicked, event);
}

void QmlMap::onMouseDoubleClick(QMouseEvent& event)
{
    emitMouse(&QmlMap::mouseDoubleClicked, event);
}

void QmlMap::onMousePressAndHold(QMouseEvent& event)
{
    emitMouse(&QmlMap::mousePressAndHold, event);
}

void QmlMap::onMouseWheel(QWheelEvent& event)
{
    // Wheel events have their own wrapper type, so they cannot go through emitMouse(), but they
    // follow the same steps.
    QmlWheelEvent wrapped(event, this);
    QQmlEngine::setObjectOwnership(&wrapped, QQmlEngine::CppOwnership);
    emit mouseWheel(&wrapped);
}

void QmlMap::onKeyPress(QKeyEvent& event)
{
    QmlKeyEvent wrapped(event);
    // Needed here as for the mouse events: without a parent, only this setting marks the stack
    // object as not the engine's to free.
    QQmlEngine::setObjectOwnership(&wrapped, QQmlEngine::CppOwnership);
    emit keyPressed(&wrapped);
}

void QmlMap::onKeyRelease(QKeyEvent& event)
{
    QmlKeyEvent wrapped(event);
    QQmlEngine::setObjectOwnership(&wrapped, QQmlEngine::CppOwnership);
    emit keyReleased(&wrapped);
}

// The view item frees the map when the window's OpenGL context goes; the
// item starts again with a new, empty map, as after reset.
void QmlMap::onRtMapDestroyed()
{
    qCWarning(qmlMapCategory) << Q_FUNC_INFO << "The map was freed with its view; starting anew";
    // With a null map tearDown() skips its map steps, which would otherwise call into an object
    // that is already being destroyed.
    m_map = nullptr;
    reset();
}

void QmlMap::onFocusChanged(bool focus)
{
    // Works both ways: when the item loses focus the view gives it up as well, and keys stop going
    // to the map.
    if (m_view)
        m_view->setFocus(focus);
}
