#pragma once

#include "routing/QmlSharedNAResult.h"

#include "routing/ServiceAreaResult.h"

#include <QList>
#include <QQmlListProperty>

// The result of a service-area solve, shared with whoever else holds it:
// the break polygons and lines and the facilities.
class QmlServiceAreaResult : public QmlSharedNAResult<VexaRuntimeQt::ServiceAreaResult>
{
    Q_OBJECT
    Q_PROPERTY(QmlFeatureSet* serviceAreaPolygons READ serviceAreaPolygons CONSTANT)
    Q_PROPERTY(QmlFeatureSet* serviceAreaPolylines READ serviceAreaPolylines CONSTANT)
    Q_PROPERTY(QmlFeatureSet* facilities READ facilities CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    // An empty result of its own.
    explicit QmlServiceAreaResult(QObject* parent = nullptr);
    QmlServiceAreaResult(QSharedPointer<VexaRuntimeQt::ServiceAreaResult> result, QObject* parent);

    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    QmlFeatureSet* serviceAreaPolygons() const;
    QmlFeatureSet* serviceAreaPolylines() const;
    QmlFeatureSet* facilities() const;
};
