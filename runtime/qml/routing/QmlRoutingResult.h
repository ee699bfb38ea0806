#pragma once

#include "routing/QmlNAResult.h"

#include "routing/Route.h"
#include "routing/RoutingResult.h"

#include <QList>
#include <QQmlListProperty>
#include <QSharedPointer>

class QmlRoute;

// The result of a route solve, shared with whoever else holds it: routes
// (read once, at the first read) and the stops as a feature set.
class QmlRoutingResult : public QmlNAResult
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlRoute> routes READ routes CONSTANT)
    Q_PROPERTY(QmlFeatureSet* stops READ stops CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    // An empty result of its own.
    explicit QmlRoutingResult(QObject* parent = nullptr);
    QmlRoutingResult(QSharedPointer<VexaRuntimeQt::RoutingResult> result, QObject* parent);
    ~QmlRoutingResult() override;

    VexaRuntimeQt::NAResult* naResult() override;
    const VexaRuntimeQt::NAResult* naResult() const override;
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    void setJson(const QVariantMap& json) override;

    QQmlListProperty<QmlRoute> routes();
    QmlFeatureSet* stops() const;

private:
    QSharedPointer<VexaRuntimeQt::RoutingResult> m_result;
    QList<VexaRuntimeQt::Route> m_routes;
};
