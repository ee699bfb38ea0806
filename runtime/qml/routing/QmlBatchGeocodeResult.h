#pragma once

#include "core/QmlObject.h"

#include <QList>
#include <QQmlListProperty>

#include <memory>

class QmlLocatorGeocodeResult;
class QmlSpatialReference;

namespace VexaRuntimeQt {
class BatchGeocodeResult;
class LocatorGeocodeResult;
} // namespace VexaRuntimeQt

// The outcome of a batch geocode, sharing the public result with the
// locator that received it. The public batch result lends its candidates
// to whoever takes it: shareBatch makes them its Qt children, so that they
// live exactly as long as the batch, and every element read from
// `locations` shares ownership of the batch. An element kept after the next
// batch, or after this wrapper went, stays valid.
class QmlBatchGeocodeResult : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlLocatorGeocodeResult> locations READ locations CONSTANT)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlBatchGeocodeResult(QObject* parent = nullptr);
    QmlBatchGeocodeResult(std::shared_ptr<VexaRuntimeQt::BatchGeocodeResult> result, QObject* parent);
    ~QmlBatchGeocodeResult() override;

    // Takes a batch result and its candidates under one shared owner.
    static std::shared_ptr<VexaRuntimeQt::BatchGeocodeResult> shareBatch(VexaRuntimeQt::BatchGeocodeResult* result);

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    // The public reader lets the old candidates go and makes new ones: both
    // stay children of the batch (elements read before may hold the old
    // ones) and the cached list is read again.
    void setJson(const QVariantMap& json) override;

    QQmlListProperty<QmlLocatorGeocodeResult> locations();
    QmlSpatialReference* spatialReference() const;

private:
    static int locationCount(QQmlListProperty<QmlLocatorGeocodeResult>* list);
    // Null outside the list.
    static QmlLocatorGeocodeResult* locationAt(QQmlListProperty<QmlLocatorGeocodeResult>* list, int index);
    void fillLocations();

    std::shared_ptr<VexaRuntimeQt::BatchGeocodeResult> m_result;
    QList<VexaRuntimeQt::LocatorGeocodeResult*> m_locations;
};
