#pragma once

#include "core/QmlObject.h"

#include <QVariant>

#include <memory>

class QmlFeature;

namespace VexaRuntimeQt {
class FindResult;
} // namespace VexaRuntimeQt

// One value a find task found: the layer, the field and the value, and the
// feature that holds it. Made in QML it owns a new empty result; made by the
// task it shares the task's stored result, which stays alive as long as
// either holds it.
class QmlFindResult : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int layerId READ layerId CONSTANT)
    Q_PROPERTY(QString layerName READ layerName CONSTANT)
    Q_PROPERTY(QString displayFieldName READ displayFieldName CONSTANT)
    Q_PROPERTY(QString foundFieldName READ foundFieldName CONSTANT)
    Q_PROPERTY(QVariant value READ value CONSTANT)
    Q_PROPERTY(QmlFeature* feature READ feature CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlFindResult(QObject* parent = nullptr);
    QmlFindResult(std::shared_ptr<VexaRuntimeQt::FindResult> result, QObject* parent);
    ~QmlFindResult() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    void setJson(const QVariantMap& json) override;

    int layerId() const;
    QString layerName() const;
    QString displayFieldName() const;
    QString foundFieldName() const;
    // Always text, numbers included.
    QVariant value() const;
    // A new wrapper per read; null without a feature.
    QmlFeature* feature() const;

private:
    std::shared_ptr<VexaRuntimeQt::FindResult> m_result;
};
