#pragma once

#include "routing/QmlSharedNAResult.h"

#include "routing/Route.h"
#include "routing/RoutingResult.h"

#include <QList>
#include <QQmlListProperty>

class QmlRoute;

// The result of a route solve, shared with whoever else holds it: routes
// (read once, at the first read) and the stops as a feature set.
class QmlRoutingResult : public QmlSharedNAResult<VexaRuntimeQt::RoutingResult>
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlRoute> routes READ routes CONSTANT)
    Q_PROPERTY(QmlFeatureSet* stops READ stops CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    // An empty result of its own.
    explicit QmlRoutingResult(QObject* parent = nullptr);
    QmlRoutingResult(QSharedPointer<VexaRuntimeQt::RoutingResult> result, QObject* parent);

    void setJson(const QVariantMap& json) override;

    QQmlListProperty<QmlRoute> routes();
    QmlFeatureSet* stops() const;

private:
    QList<VexaRuntimeQt::Route> m_routes;
};
