#pragma once

#include "routing/QmlNAResult.h"

#include "routing/ServiceAreaResult.h"

#include <QList>
#include <QQmlListProperty>
#include <QSharedPointer>

// The result of a service-area solve, shared with whoever else holds it:
// the break polygons and lines and the facilities.
class QmlServiceAreaResult : public QmlNAResult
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
    ~QmlServiceAreaResult() override;

    VexaRuntimeQt::NAResult* naResult() override;
    const VexaRuntimeQt::NAResult* naResult() const override;
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    QmlFeatureSet* serviceAreaPolygons() const;
    QmlFeatureSet* serviceAreaPolylines() const;
    QmlFeatureSet* facilities() const;

private:
    QSharedPointer<VexaRuntimeQt::ServiceAreaResult> m_result;
};
