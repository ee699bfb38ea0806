/*
 * Declares the script-side form of a single direction. It holds the public value itself rather
 * than a pointer, so it doesn't depend on the lifetime of the object it was built from, and it
 * keeps two lists beside it to back the list properties.
 */
#pragma once

#include "core/QmlObject.h"

#include "routing/DirectionsEvent.h"
#include "routing/DirectionsString.h"
#include "routing/RoutingDirection.h"

#include <QList>
#include <QQmlListProperty>

class QmlDirectionsEvent;
class QmlDirectionsString;
class QmlGeometry;

// One maneuver of a route's directions, a copy of the public value; its
// strings and events are read once, at the first read.
class QmlRoutingDirection : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(double length READ length CONSTANT)
    Q_PROPERTY(double time READ time CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString eta READ eta CONSTANT)
    Q_PROPERTY(QmlGeometry* geometry READ geometry CONSTANT)
    Q_PROPERTY(QmlEnums::RoutingManeuver maneuver READ maneuver CONSTANT)
    Q_PROPERTY(QString maneuverString READ maneuverString CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlDirectionsString> directionsStrings READ directionsStrings CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlDirectionsEvent> directionsEvents READ directionsEvents CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlRoutingDirection(QObject* parent = nullptr);
    QmlRoutingDirection(const VexaRuntimeQt::RoutingDirection& direction, QObject* parent);
    ~QmlRoutingDirection() override;

    void setJson(const QVariantMap& json) override;

    double length() const;
    double time() const;
    QString text() const;
    QString eta() const;
    QmlGeometry* geometry() const;
    QmlEnums::RoutingManeuver maneuver() const;
    QString maneuverString() const;
    // Neither list getter is const: the first read fills the member list, and the list property is
    // built on a non-const pointer to this object.
    QQmlListProperty<QmlDirectionsString> directionsStrings();
    QQmlListProperty<QmlDirectionsEvent> directionsEvents();

private:
    VexaRuntimeQt::RoutingDirection m_direction;
    // The addresses of these two lists are handed out with the list properties, so they must stay
    // members and live as long as the wrapper does.
    QList<VexaRuntimeQt::DirectionsString> m_strings;
    QList<VexaRuntimeQt::DirectionsEvent> m_events;
};
