#pragma once

#include "routing/QmlRouteTaskParameters.h"

#include "routing/OnlineRouteTaskParameters.h"

#include <QPointer>

// The parameters of a route solved by a routing service; json is the
// request's REST map.
class QmlOnlineRouteTaskParameters : public QmlRouteTaskParameters
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::DirectionsOutputType directionsOutputType READ directionsOutputType WRITE
            setDirectionsOutputType NOTIFY directionsOutputTypeChanged)
    Q_PROPERTY(QString directionsOutputTypeString READ directionsOutputTypeString NOTIFY directionsOutputTypeChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlOnlineRouteTaskParameters(QObject* parent = nullptr);
    // Around public parameters (not owned).
    QmlOnlineRouteTaskParameters(VexaRuntimeQt::OnlineRouteTaskParameters* parameters, QObject* parent);
    ~QmlOnlineRouteTaskParameters() override;

    VexaRuntimeQt::RouteTaskParameters* routeTaskParameters() override;
    const VexaRuntimeQt::RouteTaskParameters* routeTaskParameters() const override;
    VexaRuntimeQt::OnlineRouteTaskParameters* onlineRouteTaskParameters() const { return m_parameters; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    void emitAllChanged() override;
    QVariantMap json() const override;
    void setJson(const QVariantMap& json) override;

    QmlEnums::DirectionsOutputType directionsOutputType() const;
    void setDirectionsOutputType(QmlEnums::DirectionsOutputType type);
    QString directionsOutputTypeString() const;

signals:
    void directionsOutputTypeChanged();

private:
    QPointer<VexaRuntimeQt::OnlineRouteTaskParameters> m_parameters;
};
