#pragma once

#include "core/QmlObject.h"

#include <QVariantMap>

#include <memory>

class QmlPoint;
class QmlSpatialReference;

namespace VexaRuntimeQt {
class LocatorReverseGeocodeResult;
} // namespace VexaRuntimeQt

// The address found at a point, sharing the public result with the
// locator that received it. The address fields are cached on the first
// read that finds some; a json write empties the cache.
class QmlLocatorReverseGeocodeResult : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap addressFields READ addressFields CONSTANT)
    Q_PROPERTY(QmlPoint* location READ location CONSTANT)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlLocatorReverseGeocodeResult(QObject* parent = nullptr);
    QmlLocatorReverseGeocodeResult(std::shared_ptr<VexaRuntimeQt::LocatorReverseGeocodeResult> result, QObject* parent);
    ~QmlLocatorReverseGeocodeResult() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    QVariantMap addressFields();
    QmlPoint* location() const;
    QmlSpatialReference* spatialReference() const;

private:
    std::shared_ptr<VexaRuntimeQt::LocatorReverseGeocodeResult> m_result;
    QVariantMap m_addressFields;
};
