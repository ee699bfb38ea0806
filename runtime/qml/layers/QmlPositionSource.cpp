/*
 * Adapts a QML position element, known here only as a QObject, to Qt's position source interface.
 * Requests go down as methods invoked by name; the element's change signals come back up, where
 * its properties are read by name and sent on as Qt signals. A valid reading is also kept for
 * lastKnownPosition. The element is held by a QPointer, so once it is deleted requests do nothing
 * and what is read from it falls back to zero or false.
 */
#include "layers/QmlPositionSource.h"

#include "core/QmlLogging.h"

#include <QDateTime>
#include <QGeoCoordinate>
#include <QMetaObject>
#include <QVariant>

namespace {

// The attributes a QML Position carries, each behind its own flag.
struct Attribute
{
    const char* valid;
    const char* value;
    QGeoPositionInfo::Attribute attribute;
};

// One row per optional attribute: with speedValid true and speed 3.5, the info gets GroundSpeed
// 3.5; with speedValid false the attribute stays unset.
constexpr Attribute attributes[] = {
    { "directionValid", "direction", QGeoPositionInfo::Direction },
    { "speedValid", "speed", QGeoPositionInfo::GroundSpeed },
    { "verticalSpeedValid", "verticalSpeed", QGeoPositionInfo::VerticalSpeed },
    { "horizontalAccuracyValid", "horizontalAccuracy", QGeoPositionInfo::HorizontalAccuracy },
    { "verticalAccuracyValid", "verticalAccuracy", QGeoPositionInfo::VerticalAccuracy },
};

} // namespace

QmlPositionSource::QmlPositionSource(QObject* positionSource, QObject* parent)
    : QGeoPositionInfoSource(parent)
    , m_source(positionSource)
{
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << positionSource;
    if (!positionSource)
        return;
    // Connected by signature string, as the static type QObject declares neither signal; the names
    // are matched at run time, so the compiler does not catch a renamed one.
    connect(positionSource, SIGNAL(positionChanged()), this, SLOT(onPositionChanged()));
    connect(positionSource, SIGNAL(activeChanged()), this, SLOT(onActiveChanged()));
}

QmlPositionSource::~QmlPositionSource() = default;

void QmlPositionSource::startUpdates()
{
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO;
    if (m_source)
        QMetaObject::invokeMethod(m_source, "start");
}

void QmlPositionSource::stopUpdates()
{
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO;
    if (m_source)
        QMetaObject::invokeMethod(m_source, "stop");
}

void QmlPositionSource::requestUpdate(int timeout)
{
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << timeout;
    if (m_source)
        QMetaObject::invokeMethod(m_source, "update");
}

// Invalid positions are reported too (the layer decides), but only a valid
// one becomes the last known position.
void QmlPositionSource::onPositionChanged()
{
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO;
    if (!m_source)
        return;
    const QObject* position = m_source->property("position").value<QObject*>();
    // Both stay invalid when there is no position object, which makes the info below invalid as
    // well.
    QGeoCoordinate coordinate;
    QDateTime timestamp;
    if (position) {
        coordinate = position->property("coordinate").value<QGeoCoordinate>();
        timestamp = position->property("timestamp").toDateTime();
    }
    QGeoPositionInfo info(coordinate, timestamp);
    if (position) {
        for (const Attribute& attribute : attributes) {
            // A property the element lacks reads as false here, so its attribute is left out
            // rather than set to zero.
            if (position->property(attribute.valid).toBool())
                info.setAttribute(attribute.attribute, position->property(attribute.value).toReal());
        }
    }
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << info;
    // Stored before the signal, so a slot that asks for lastKnownPosition already gets this
    // reading.
    if (info.isValid())
        m_lastKnown = info;
    emit positionUpdated(info);
}

void QmlPositionSource::onActiveChanged()
{
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO;
    emit activeChanged(m_source && m_source->property("active").toBool());
}

QGeoPositionInfo QmlPositionSource::lastKnownPosition(bool fromSatellitePositioningMethodsOnly) const
{
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << fromSatellitePositioningMethodsOnly;
    return m_lastKnown;
}

QGeoPositionInfoSource::PositioningMethods QmlPositionSource::supportedPositioningMethods() const
{
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO;
    // The element's number is taken as the flag bits unchanged; 0 means no methods.
    return PositioningMethods(m_source ? m_source->property("supportedPositioningMethods").toInt() : 0);
}

int QmlPositionSource::minimumUpdateInterval() const
{
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO;
    return m_source ? m_source->property("updateInterval").toInt() : 0;
}

QGeoPositionInfoSource::Error QmlPositionSource::error() const
{
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO;
    return NoError;
}
