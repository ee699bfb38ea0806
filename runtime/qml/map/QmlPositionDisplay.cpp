/*
 * Joins a QML position source and compass to the position display of a public map, and gives
 * scripts that display's settings and symbols. Setters write through to the display while there is
 * a map. The source feeds two slots: one keeps the latest valid position, from which geoPoint and
 * then mapPoint are worked out on demand, the other switches the drawn parts on and off as the
 * source starts and stops. The show flags are kept here, so they outlast the periods in which the
 * source is inactive.
 */
#include "map/QmlPositionDisplay.h"

#include "core/QmlLogging.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlSpatialReference.h"
#include "layers/QmlPositionSource.h"
#include "symbology/QmlFillSymbol.h"
#include "symbology/QmlMarkerSymbol.h"
#include "symbology/QmlSymbolFactory.h"

#include "geometry/GeometryEngine.h"
#include "geometry/Point.h"
#include "map/Map.h"
#include "map/PositionDisplay.h"

#include <QCompass>

using VexaRuntimeQt::FillSymbol;
using VexaRuntimeQt::MarkerSymbol;
using VexaRuntimeQt::PositionDisplay;

namespace {

// Narrows the factory's wrapper to the type the property declares; the result is null when the
// factory's object is not a T.
template <typename T>
T* symbolWrapper(const VexaRuntimeQt::Symbol& symbol)
{
    return qobject_cast<T*>(QmlSymbolFactory::create(symbol, nullptr));
}

} // namespace

QmlPositionDisplay::QmlPositionDisplay(VexaRuntimeQt::Map* map, QObject* parent)
    : QmlObject(parent)
    , m_map(map)
{ }

QmlPositionDisplay::~QmlPositionDisplay() = default;

// Looked up on each call instead of being stored. Null stands for a missing map: getters then fall
// back to zero or null, and setters skip the display.
PositionDisplay* QmlPositionDisplay::display() const
{
    return m_map ? m_map->positionDisplay() : nullptr;
}

QObject* QmlPositionDisplay::positionSource() const
{
    return m_source ? m_source->positionSource() : nullptr;
}

// The old wrapper goes first, then the new one is built and given to the display. The mode
// connection belongs to the display and outlives a source, hence the unique connection: without
// it, a second source would make each mode change reach scripts twice.
void QmlPositionDisplay::setPositionSource(QObject* positionSource)
{
    qCDebug(qmlMapCategory) << Q_FUNC_INFO << positionSource;
    if (m_source && m_source->positionSource() == positionSource)
        return;
    if (m_source) {
        disconnect(m_source, nullptr, this, nullptr);
        delete m_source.data();
    }
    PositionDisplay* publicDisplay = display();
    if (positionSource) {
        // The check goes by class name because Qt has no public C++ header for the QML type.
        // inherits() also accepts classes derived from it.
        if (positionSource->inherits("QDeclarativePositionSource")) {
            m_source = new QmlPositionSource(positionSource, this);
            connect(m_source, &QmlPositionSource::activeChanged, this, &QmlPositionDisplay::onActiveChanged);
            connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &QmlPositionDisplay::onPositionUpdated);
            // Mode changes the map makes itself (a pan ends auto-pan) reach
            // scripts too.
            if (publicDisplay)
                connect(publicDisplay, &PositionDisplay::modeChanged, this, &QmlPositionDisplay::modeChanged,
                    Qt::UniqueConnection);
        } else {
            qCCritical(qmlMapCategory) << Q_FUNC_INFO << "Not a QDeclarativePositionSource";
        }
    }
    // m_source is null here after a null or refused object, because deleting the wrapper cleared
    // it, so the display is then left without a source.
    if (publicDisplay)
        publicDisplay->setPositionSource(m_source.data());
    emit positionSourceChanged();
}

// The QML Compass element is not a sensor itself but keeps a QCompass as a direct child, and the
// first one found is used. An object without such a child is refused and the current compass
// stays.
void QmlPositionDisplay::setCompass(QObject* compass)
{
    if (compass == m_compass)
        return;
    QCompass* sensor = nullptr;
    if (compass) {
        for (QObject* child : compass->children()) {
            if ((sensor = qobject_cast<QCompass*>(child)))
                break;
        }
    }
    if (!sensor) {
        qCCritical(qmlMapCategory) << Q_FUNC_INFO << "Not a QML Compass";
        return;
    }
    if (PositionDisplay* publicDisplay = display())
        publicDisplay->setCompass(sensor);
    // Keeps the QML object, not the sensor, so that the test at the top compares like with like.
    m_compass = compass;
    emit compassChanged();
}

// The value is carried over as a number, here and in setMode, so both enums must give their modes
// the same values. Without a map the result is the mode numbered 0.
QmlEnums::AutoPanMode QmlPositionDisplay::mode() const
{
    PositionDisplay* publicDisplay = display();
    return static_cast<QmlEnums::AutoPanMode>(publicDisplay ? int(publicDisplay->mode()) : 0);
}

// Without a source the public display does not signal its mode: this
// object does.
void QmlPositionDisplay::setMode(QmlEnums::AutoPanMode mode)
{
    PositionDisplay* publicDisplay = display();
    if (!publicDisplay || mode == this->mode())
        return;
    publicDisplay->setMode(static_cast<VexaRuntimeQt::AutoPanMode>(mode));
    if (!m_source)
        emit modeChanged();
}

// The flag is stored even when there is no map, because onActiveChanged reads it later. With the
// flag true, a source that stops turns the drawing off but leaves the flag alone, and its next
// start turns the drawing on again. The ping and position setters work the same way.
void QmlPositionDisplay::setShowAccuracy(bool show)
{
    m_showAccuracy = show;
    if (PositionDisplay* publicDisplay = display())
        publicDisplay->setShowAccuracy(show);
    emit showAccuracyChanged();
}

void QmlPositionDisplay::setShowPing(bool show)
{
    m_showPing = show;
    if (PositionDisplay* publicDisplay = display())
        publicDisplay->setShowPing(show);
    emit showPingChanged();
}

void QmlPositionDisplay::setShowPosition(bool show)
{
    m_showPosition = show;
    if (PositionDisplay* publicDisplay = display())
        publicDisplay->setShowPosition(show);
    emit showPositionChanged();
}

float QmlPositionDisplay::navigationPointHeightFactor() const
{
    PositionDisplay* publicDisplay = display();
    return publicDisplay ? publicDisplay->navigationPointHeightFactor() : 0.0f;
}

// The comparison is exact: once the display reports 0.25, setting 0.25 again neither writes nor
// signals, while the slightest difference does both. Opacity, wander factor and zoom scale follow
// this pattern.
void QmlPositionDisplay::setNavigationPointHeightFactor(float factor)
{
    PositionDisplay* publicDisplay = display();
    if (!publicDisplay || publicDisplay->navigationPointHeightFactor() == factor)
        return;
    publicDisplay->setNavigationPointHeightFactor(factor);
    emit navigationPointHeightFactorChanged();
}

float QmlPositionDisplay::opacity() const
{
    PositionDisplay* publicDisplay = display();
    return publicDisplay ? publicDisplay->opacity() : 0.0f;
}

void QmlPositionDisplay::setOpacity(float opacity)
{
    PositionDisplay* publicDisplay = display();
    if (!publicDisplay || publicDisplay->opacity() == opacity)
        return;
    publicDisplay->setOpacity(opacity);
    emit opacityChanged();
}

float QmlPositionDisplay::wanderExtentFactor() const
{
    PositionDisplay* publicDisplay = display();
    return publicDisplay ? publicDisplay->wanderExtentFactor() : 0.0f;
}

void QmlPositionDisplay::setWanderExtentFactor(float factor)
{
    PositionDisplay* publicDisplay = display();
    if (!publicDisplay || publicDisplay->wanderExtentFactor() == factor)
        return;
    publicDisplay->setWanderExtentFactor(factor);
    emit wanderExtentFactorChanged();
}

float QmlPositionDisplay::zoomScale() const
{
    PositionDisplay* publicDisplay = display();
    return publicDisplay ? publicDisplay->zoomScale() : 0.0f;
}

void QmlPositionDisplay::setZoomScale(float scale)
{
    PositionDisplay* publicDisplay = display();
    if (!publicDisplay || publicDisplay->zoomScale() == scale)
        return;
    publicDisplay->setZoomScale(scale);
    emit zoomScaleChanged();
}

QmlMarkerSymbol* QmlPositionDisplay::courseSymbol() const
{
    PositionDisplay* publicDisplay = display();
    return publicDisplay ? symbolWrapper<QmlMarkerSymbol>(publicDisplay->courseSymbol()) : nullptr;
}

// Null is not ignored: after the warning, a default-constructed symbol replaces the current one.
// Symbols are not compared, so the signal goes out on every call, also for the same symbol. The
// other symbol setters do likewise.
void QmlPositionDisplay::setCourseSymbol(QmlMarkerSymbol* symbol)
{
    if (!symbol)
        warnNullValue("courseSymbol");
    if (PositionDisplay* publicDisplay = display())
        publicDisplay->setCourseSymbol(symbol ? symbol->rtMarkerSymbol() : MarkerSymbol());
    emit courseSymbolChanged();
}

QmlMarkerSymbol* QmlPositionDisplay::defaultSymbol() const
{
    PositionDisplay* publicDisplay = display();
    return publicDisplay ? symbolWrapper<QmlMarkerSymbol>(publicDisplay->defaultSymbol()) : nullptr;
}

void QmlPositionDisplay::setDefaultSymbol(QmlMarkerSymbol* symbol)
{
    if (!symbol)
        warnNullValue("defaultSymbol");
    if (PositionDisplay* publicDisplay = display())
        publicDisplay->setDefaultSymbol(symbol ? symbol->rtMarkerSymbol() : MarkerSymbol());
    emit defaultSymbolChanged();
}

QmlMarkerSymbol* QmlPositionDisplay::headingSymbol() const
{
    PositionDisplay* publicDisplay = display();
    return publicDisplay ? symbolWrapper<QmlMarkerSymbol>(publicDisplay->headingSymbol()) : nullptr;
}

void QmlPositionDisplay::setHeadingSymbol(QmlMarkerSymbol* symbol)
{
    if (!symbol)
        warnNullValue("headingSymbol");
    if (PositionDisplay* publicDisplay = display())
        publicDisplay->setHeadingSymbol(symbol ? symbol->rtMarkerSymbol() : MarkerSymbol());
    emit headingSymbolChanged();
}

QmlFillSymbol* QmlPositionDisplay::accuracySymbol() const
{
    PositionDisplay* publicDisplay = display();
    return publicDisplay ? symbolWrapper<QmlFillSymbol>(publicDisplay->accuracySymbol()) : nullptr;
}

void QmlPositionDisplay::setAccuracySymbol(QmlFillSymbol* symbol)
{
    if (!symbol)
        warnNullValue("accuracySymbol");
    if (PositionDisplay* publicDisplay = display())
        publicDisplay->setAccuracySymbol(symbol ? symbol->rtFillSymbol() : FillSymbol());
    emit accuracySymbolChanged();
}

QmlMarkerSymbol* QmlPositionDisplay::pingSymbol() const
{
    PositionDisplay* publicDisplay = display();
    return publicDisplay ? symbolWrapper<QmlMarkerSymbol>(publicDisplay->pingSymbol()) : nullptr;
}

void QmlPositionDisplay::setPingSymbol(QmlMarkerSymbol* symbol)
{
    if (!symbol)
        warnNullValue("pingSymbol");
    if (PositionDisplay* publicDisplay = display())
        publicDisplay->setPingSymbol(symbol ? symbol->rtMarkerSymbol() : MarkerSymbol());
    emit pingSymbolChanged();
}

// Creates one point owned by this object and updates it in place on each call, so a script that
// holds on to it sees its coordinates move. Null until a first valid position has arrived.
QmlPoint* QmlPositionDisplay::geoPoint()
{
    if (!m_source) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Null position source";
        return nullptr;
    }
    if (!m_lastPosition.isValid() || !m_lastPosition.coordinate().isValid()) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Invalid GeoPositionInfo";
        return nullptr;
    }
    if (!m_geoPoint) {
        m_geoPoint = new QmlPoint(this);
        m_geoPoint->setSpatialReference(QmlSpatialReference::wgs84SpatialReference());
    }
    const QGeoCoordinate coordinate = m_lastPosition.coordinate();
    // Longitude is x and latitude is y: a fix at latitude 52.5, longitude 13.4 becomes the point
    // (13.4, 52.5).
    m_geoPoint->setXY(coordinate.longitude(), coordinate.latitude());
    // A 2D coordinate reports NaN as its altitude, which must not get into z.
    if (coordinate.type() == QGeoCoordinate::Coordinate3D)
        m_geoPoint->setZ(coordinate.altitude());
    return m_geoPoint;
}

QmlPoint* QmlPositionDisplay::mapPoint()
{
    if (!m_source) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Null position source";
        return nullptr;
    }
    // Calling geoPoint first brings the shared point up to the latest position, so the projection
    // below never works on an older one.
    QmlPoint* geo = geoPoint();
    if (!geo) {
        qCWarning(qmlMapCategory) << Q_FUNC_INFO << "Null geoPoint";
        return nullptr;
    }
    if (!m_map)
        return nullptr;
    const VexaRuntimeQt::SpatialReference mapReference = m_map->spatialReference();
    // The variant is made to hold a plain QObject pointer, not a QmlPoint pointer, which is a
    // different type to QVariant.
    const VexaRuntimeQt::Point geoValue = QmlPoint::rtPoint(QVariant::fromValue<QObject*>(geo));
    const VexaRuntimeQt::Geometry projected = VexaRuntimeQt::GeometryEngine::project(geoValue, mapReference);
    // An empty result counts as a failed projection, and scripts get null instead of a point
    // without usable coordinates.
    if (projected.isEmpty()) {
        qCCritical(qmlMapCategory) << Q_FUNC_INFO << "Unable to reproject geoPoint" << geo->x() << geo->y()
                                   << geoValue.spatialReference().wkid();
        return nullptr;
    }
    const VexaRuntimeQt::Point point(projected);
    if (!m_mapPoint) {
        m_mapPoint = new QmlPoint(this);
        m_mapPoint->setSpatialReference(mapReference);
    }
    m_mapPoint->setXY(point.x(), point.y());
    m_mapPoint->setZ(point.z());
    return m_mapPoint;
}

void QmlPositionDisplay::onActiveChanged(bool active)
{
    PositionDisplay* publicDisplay = display();
    if (!publicDisplay)
        return;
    if (active) {
        if (m_showAccuracy)
            publicDisplay->setShowAccuracy(true);
        if (m_showPosition)
            publicDisplay->setShowPosition(true);
        if (m_showPing)
            publicDisplay->setShowPing(true);
        return;
    }
    // Goes straight to the display and not through the setters, which would overwrite the stored
    // flags and lose what the script asked for.
    publicDisplay->setShowAccuracy(false);
    publicDisplay->setShowPosition(false);
    publicDisplay->setShowPing(false);
    setMode(QmlEnums::AutoPanModeOff);
}

void QmlPositionDisplay::onPositionUpdated(const QGeoPositionInfo& update)
{
    // An invalid update is dropped without a signal, so geoPoint goes on giving the last good
    // position.
    if (!update.isValid() || !update.coordinate().isValid())
        return;
    m_lastPosition = update;
    emit geoPointChanged();
}

#include "moc_QmlPositionDisplay.cpp"
