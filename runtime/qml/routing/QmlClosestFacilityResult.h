#pragma once

#include "routing/QmlSharedNAResult.h"

#include "routing/ClosestFacilityResult.h"
#include "routing/Route.h"

#include <QList>
#include <QQmlListProperty>

class QmlRoute;

// The result of a closest-facility solve, shared with whoever else holds
// it: the routes (read once, at the first read), facilities and incidents.
class QmlClosestFacilityResult : public QmlSharedNAResult<VexaRuntimeQt::ClosestFacilityResult>
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlRoute> routes READ routes CONSTANT)
    Q_PROPERTY(QmlFeatureSet* facilities READ facilities CONSTANT)
    Q_PROPERTY(QmlFeatureSet* incidents READ incidents CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    // An empty result of its own.
    explicit QmlClosestFacilityResult(QObject* parent = nullptr);
    QmlClosestFacilityResult(QSharedPointer<VexaRuntimeQt::ClosestFacilityResult> result, QObject* parent);

    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    QQmlListProperty<QmlRoute> routes();
    QmlFeatureSet* facilities() const;
    QmlFeatureSet* incidents() const;

private:
    QList<VexaRuntimeQt::Route> m_routes;
};
