#pragma once

#include "core/QmlObject.h"
#include "tasks/QmlTaskOperation.h"

#include "core/ServiceError.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

#include <functional>
#include <memory>

class QmlBatchGeocodeResult;
class QmlLocatorFindParameters;
class QmlLocatorReverseGeocodeResult;
class QmlLocatorServiceInfo;
class QmlPoint;
class QmlServiceError;
class QmlSpatialReference;

namespace VexaRuntimeQt {
class BatchGeocodeResult;
class Locator;
class LocatorGeocodeResult;
class LocatorReverseGeocodeResult;
} // namespace VexaRuntimeQt

// The base of the local and service locators: four operations on the public
// locator its subclass holds, each with its own status, result and error.
// Find and geocode refuse a second call while theirs runs. Reverse and
// batch geocode refuse none, and only the newest call's answer is stored:
// the public locator's answers carry no call of their own, so while one
// call is on the wire a newer one waits, the answer of the older one is let
// go and the newest is sent in its place.
//
// Each operation follows the task life cycle of QmlTaskOperation. Replacing
// the public locator (the subclasses' construction properties) goes through
// replaceLocator: what was running ends Errored with "Request cancelled",
// and late answers of the old locator are let go unread. Null arguments
// leave no caller waiting: a null output spatial reference is the locator's
// own, null find parameters or a null point end their operation Errored.
class QmlLocator : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlLocatorServiceInfo* locatorServiceInfo READ locatorServiceInfo CONSTANT)
    Q_PROPERTY(QVariantList findResults READ findResults NOTIFY findStatusChanged)
    Q_PROPERTY(QmlServiceError* findError READ findError NOTIFY findStatusChanged)
    Q_PROPERTY(QmlEnums::FindStatus findStatus READ findStatus NOTIFY findStatusChanged)
    Q_PROPERTY(QVariantList geocodeResults READ geocodeResults NOTIFY geocodeStatusChanged)
    Q_PROPERTY(QmlServiceError* geocodeError READ geocodeError NOTIFY geocodeStatusChanged)
    Q_PROPERTY(QmlEnums::GeocodeStatus geocodeStatus READ geocodeStatus NOTIFY geocodeStatusChanged)
    Q_PROPERTY(QmlLocatorReverseGeocodeResult* reverseGeocodeResult READ reverseGeocodeResult NOTIFY
            reverseGeocodeStatusChanged)
    Q_PROPERTY(QmlServiceError* reverseGeocodeError READ reverseGeocodeError NOTIFY reverseGeocodeStatusChanged)
    Q_PROPERTY(QmlEnums::ReverseGeocodeStatus reverseGeocodeStatus READ reverseGeocodeStatus NOTIFY
            reverseGeocodeStatusChanged)
    Q_PROPERTY(QmlBatchGeocodeResult* batchGeocodeResult READ batchGeocodeResult NOTIFY batchGeocodeStatusChanged)
    Q_PROPERTY(QmlServiceError* batchGeocodeError READ batchGeocodeError NOTIFY batchGeocodeStatusChanged)
    Q_PROPERTY(QmlEnums::BatchGeocodeStatus batchGeocodeStatus READ batchGeocodeStatus NOTIFY batchGeocodeStatusChanged)

public:
    explicit QmlLocator(QObject* parent = nullptr);
    ~QmlLocator() override;

    virtual VexaRuntimeQt::Locator* locator() = 0;
    virtual const VexaRuntimeQt::Locator* locator() const = 0;

    QObject* rtObject() override;
    const QObject* rtObject() const override;

    // Addresses whose texts add up to more than this many characters are
    // not sent: the request would hold them all at once, several times over.
    static constexpr qint64 maxBatchTextLength = 32 * 1024 * 1024;

    QmlLocatorServiceInfo* locatorServiceInfo();
    QVariantList findResults() const;
    QmlServiceError* findError() const;
    QmlEnums::FindStatus findStatus() const;
    QVariantList geocodeResults() const;
    QmlServiceError* geocodeError() const;
    QmlEnums::GeocodeStatus geocodeStatus() const;
    QmlLocatorReverseGeocodeResult* reverseGeocodeResult() const;
    QmlServiceError* reverseGeocodeError() const;
    QmlEnums::ReverseGeocodeStatus reverseGeocodeStatus() const;
    QmlBatchGeocodeResult* batchGeocodeResult() const;
    QmlServiceError* batchGeocodeError() const;
    QmlEnums::BatchGeocodeStatus batchGeocodeStatus() const;

    Q_INVOKABLE void find(QmlLocatorFindParameters* findParams);
    Q_INVOKABLE void geocode(
        const QVariantMap& addressFields, const QStringList& outFields, QmlSpatialReference* outSR);
    Q_INVOKABLE void batchGeocode(const QVariantList& addresses, QmlSpatialReference* outSR);
    Q_INVOKABLE void reverseGeocode(QmlPoint* point, double distance, QmlSpatialReference* outSR);

    // Each value as its text under the same key.
    static QVariantMap textMap(const QVariantMap& map);

signals:
    void findStatusChanged();
    void geocodeStatusChanged();
    void reverseGeocodeStatusChanged();
    void batchGeocodeStatusChanged();

protected:
    void connectLocator(VexaRuntimeQt::Locator* locator);
    // Makes `next` the subclass's public locator: the old one is
    // disconnected (and deleted later when this wrapper is its parent), its
    // late answers are let go, and the operations it was running end
    // Errored once the new locator is connected, so that a handler of that
    // status which starts again reaches the new one.
    template <typename Rt>
    void replaceLocator(QPointer<Rt>& current, Rt* next);

private slots:
    void onFindComplete(const QList<VexaRuntimeQt::LocatorGeocodeResult*>& rtResults);
    void onFindError(const VexaRuntimeQt::ServiceError& rtError);
    void onGeocodeComplete(const QList<VexaRuntimeQt::LocatorGeocodeResult*>& rtResults);
    void onGeocodeError(const VexaRuntimeQt::ServiceError& rtError);
    void onReverseGeocodeComplete(VexaRuntimeQt::LocatorReverseGeocodeResult* rtResult);
    void onReverseGeocodeError(const VexaRuntimeQt::ServiceError& rtError);
    void onBatchGeocodeComplete(VexaRuntimeQt::BatchGeocodeResult* rtResult);
    void onBatchGeocodeError(const VexaRuntimeQt::ServiceError& rtError);

private:
    using ResultList = QList<std::shared_ptr<VexaRuntimeQt::LocatorGeocodeResult>>;
    using Start = std::function<void(VexaRuntimeQt::Locator*)>;

    // One call on the wire and the newest one waiting behind it.
    struct Queue
    {
        bool onTheWire = false;
        Start waiting;
    };

    static QVariantList resultsList(const ResultList& results);
    static ResultList share(const QList<VexaRuntimeQt::LocatorGeocodeResult*>& rtResults);
    static QmlServiceError* newError(const VexaRuntimeQt::ServiceError& error);
    // Sends the call now, or keeps it as the one to send next.
    void enqueue(Queue& queue, Start start);
    // An answer arrived: true when it is the newest call's (and nothing
    // waits); else the waiting call goes out and the answer is let go.
    bool answerIsNewest(Queue& queue);
    static void dropLateAnswers(VexaRuntimeQt::Locator* old);
    void cancelRunning();

    QmlTaskOperation m_find;
    ResultList m_findResults;
    QmlTaskOperation m_geocode;
    ResultList m_geocodeResults;
    // Reverse and batch geocoding never start InProgress: their operations
    // only record the answers.
    QmlTaskOperation m_reverseGeocode;
    std::shared_ptr<VexaRuntimeQt::LocatorReverseGeocodeResult> m_reverseGeocodeResult;
    Queue m_reverseQueue;
    QmlTaskOperation m_batchGeocode;
    std::shared_ptr<VexaRuntimeQt::BatchGeocodeResult> m_batchGeocodeResult;
    Queue m_batchQueue;
};

template <typename Rt>
void QmlLocator::replaceLocator(QPointer<Rt>& current, Rt* next)
{
    Rt* old = current.data();
    QmlTaskOperation::replaceTask(current, next, this);
    attachRtObject(next);
    connectLocator(next);
    dropLateAnswers(old);
    cancelRunning();
}
