#pragma once

#include "core/QmlObject.h"

#include <QVariantMap>

#include <memory>

class QmlEnvelope;
class QmlPoint;
class QmlSpatialReference;

namespace VexaRuntimeQt {
class LocatorGeocodeResult;
} // namespace VexaRuntimeQt

// One candidate of a find, a geocode or a batch geocode. Declared in QML it
// owns a new public result; a locator's results and a batch result's
// elements share the public result with whoever else holds it, so a
// candidate read before a later find (or kept after its batch result
// wrapper went) stays valid. The attributes are cached on the first read
// that finds some; a json write empties the cache.
class QmlLocatorGeocodeResult : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString address READ address CONSTANT)
    Q_PROPERTY(QVariantMap attributes READ attributes CONSTANT)
    Q_PROPERTY(QmlEnvelope* extent READ extent CONSTANT)
    Q_PROPERTY(QmlPoint* location READ location CONSTANT)
    Q_PROPERTY(int score READ score CONSTANT)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlLocatorGeocodeResult(QObject* parent = nullptr);
    // Borrows a result that someone else keeps alive for this wrapper's
    // life.
    QmlLocatorGeocodeResult(QObject* rtResult, QObject* parent);
    QmlLocatorGeocodeResult(std::shared_ptr<VexaRuntimeQt::LocatorGeocodeResult> result, QObject* parent);
    ~QmlLocatorGeocodeResult() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    QString address() const;
    QVariantMap attributes();
    QmlEnvelope* extent() const;
    QmlPoint* location() const;
    int score() const;
    QmlSpatialReference* spatialReference() const;

private:
    std::shared_ptr<VexaRuntimeQt::LocatorGeocodeResult> m_shared;
    VexaRuntimeQt::LocatorGeocodeResult* m_result = nullptr;
    QVariantMap m_attributes;
};
