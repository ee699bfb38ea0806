#pragma once

#include "core/QmlObject.h"

#include "routing/Route.h"
#include "routing/RoutingDirection.h"

#include <QList>
#include <QQmlListProperty>

class QmlEnvelope;
class QmlGraphic;
class QmlRoutingDirection;

// One route of a solve, a copy of the public value: its graphic (the one
// registered wrapper of the route's public graphic), totals, extent and
// directions (read once, at the first read).
class QmlRoute : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlGraphic* route READ route CONSTANT)
    Q_PROPERTY(int routeId READ routeId CONSTANT)
    Q_PROPERTY(QString routeName READ routeName CONSTANT)
    Q_PROPERTY(double totalMinutes READ totalMinutes CONSTANT)
    Q_PROPERTY(double totalDriveMinutes READ totalDriveMinutes CONSTANT)
    Q_PROPERTY(double totalMiles READ totalMiles CONSTANT)
    Q_PROPERTY(double totalKilometers READ totalKilometers CONSTANT)
    Q_PROPERTY(double totalWaitMinutes READ totalWaitMinutes CONSTANT)
    Q_PROPERTY(double totalViolationMinutes READ totalViolationMinutes CONSTANT)
    Q_PROPERTY(double totalStopMinutes READ totalStopMinutes CONSTANT)
    Q_PROPERTY(QmlEnvelope* envelope READ envelope CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlRoutingDirection> routingDirections READ routingDirections CONSTANT)

public:
    explicit QmlRoute(QObject* parent = nullptr);
    QmlRoute(const VexaRuntimeQt::Route& route, QObject* parent);
    ~QmlRoute() override;

    QmlGraphic* route() const;
    int routeId() const;
    QString routeName() const;
    double totalMinutes() const;
    double totalDriveMinutes() const;
    double totalMiles() const;
    double totalKilometers() const;
    double totalWaitMinutes() const;
    double totalViolationMinutes() const;
    double totalStopMinutes() const;
    QmlEnvelope* envelope() const;
    QQmlListProperty<QmlRoutingDirection> routingDirections();

    Q_INVOKABLE double totalCost(const QString& name) const;

private:
    VexaRuntimeQt::Route m_route;
    QList<VexaRuntimeQt::RoutingDirection> m_directions;
};
