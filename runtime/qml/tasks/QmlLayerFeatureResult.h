#pragma once

#include "core/QmlJsonUtility.h"
#include "core/QmlObject.h"
#include "features/QmlFeatureFactory.h"

#include <memory>

class QmlFeature;

// What the wrappers of a result about one feature of a service layer share
// (a find's or an identify's `Result`): the layer, its display field and the
// feature. Made in QML it owns a new empty result; made by the task it
// shares the task's stored result, which stays alive as long as either holds
// it.
//
// It has no meta-object of its own: each wrapper declares its properties.
template <typename Result>
class QmlLayerFeatureResult : public QmlObject
{
public:
    QObject* rtObject() override { return m_result.get(); }
    const QObject* rtObject() const override { return m_result.get(); }
    void setJson(const QVariantMap& json) override { m_result->setJson(QmlJsonUtility::toJsonString(json)); }

    int layerId() const { return m_result->layerId(); }
    QString layerName() const { return m_result->layerName(); }
    QString displayFieldName() const { return m_result->displayFieldName(); }
    // A new wrapper per read; null without a feature.
    QmlFeature* feature() const { return QmlFeatureFactory::wrapFeature(m_result->feature(), nullptr); }

protected:
    QmlLayerFeatureResult(std::shared_ptr<Result> result, QObject* parent)
        : QmlObject(parent)
        , m_result(std::move(result))
    { }

    std::shared_ptr<Result> m_result;
};
