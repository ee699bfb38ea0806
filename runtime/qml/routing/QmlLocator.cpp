#include "routing/QmlLocator.h"

#include "core/QmlLogging.h"
#include "core/QmlUtility.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "routing/QmlBatchGeocodeResult.h"
#include "routing/QmlLocatorFindParameters.h"
#include "routing/QmlLocatorGeocodeResult.h"
#include "routing/QmlLocatorReverseGeocodeResult.h"
#include "routing/QmlLocatorServiceInfo.h"
#include "values/QmlServiceError.h"

#include "tasks/BatchGeocodeResult.h"
#include "tasks/Locator.h"
#include "tasks/LocatorGeocodeResult.h"
#include "tasks/LocatorReverseGeocodeResult.h"


using VexaRuntimeQt::BatchGeocodeResult;
using VexaRuntimeQt::Locator;
using VexaRuntimeQt::LocatorGeocodeResult;
using VexaRuntimeQt::LocatorReverseGeocodeResult;
using VexaRuntimeQt::Point;
using VexaRuntimeQt::ServiceError;
using VexaRuntimeQt::SpatialReference;

namespace {

const char* const locatorRetryText = "Please try again after the current operation completes.";

// The text the task helper gives a cancelled operation.
ServiceError locatorCancelledError()
{
    return ServiceError(-1, QStringLiteral("Request cancelled"), QString());
}

void deleteLateLocatorResults(const QList<LocatorGeocodeResult*>& results)
{
    for (LocatorGeocodeResult* result : results) {
        if (result)
            result->deleteLater();
    }
}

// A null output spatial reference asks for the locator's own, as the empty
// one does: the operation runs and answers like any other.
SpatialReference spatialReferenceOf(const QmlSpatialReference* outSR)
{
    return outSR ? outSR->spatialReference() : SpatialReference();
}

} // namespace

QmlLocator::QmlLocator(QObject* parent)
    : QmlObject(parent)
{ }

QmlLocator::~QmlLocator() = default;

QObject* QmlLocator::rtObject()
{
    return locator();
}

const QObject* QmlLocator::rtObject() const
{
    return locator();
}

QmlLocatorServiceInfo* QmlLocator::locatorServiceInfo()
{
    Locator* rtLocator = locator();
    return qmlScriptOwned(new QmlLocatorServiceInfo(
        rtLocator ? rtLocator->locatorServiceInfo() : VexaRuntimeQt::LocatorServiceInfo(), nullptr));
}

QVariantList QmlLocator::resultsList(const ResultList& results)
{
    QVariantList list;
    list.reserve(results.size());
    for (const std::shared_ptr<LocatorGeocodeResult>& result : results) {
        if (!result) {
            list.append(QVariant());
            continue;
        }
        auto* wrapper = new QmlLocatorGeocodeResult(result, nullptr);
        QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
        list.append(QVariant::fromValue(wrapper));
    }
    return list;
}

QmlServiceError* QmlLocator::newError(const ServiceError& error)
{
    return qmlScriptOwned(new QmlServiceError(error, nullptr));
}

QVariantList QmlLocator::findResults() const
{
    return resultsList(m_findResults);
}

QmlServiceError* QmlLocator::findError() const
{
    return newError(m_find.error());
}

QmlEnums::FindStatus QmlLocator::findStatus() const
{
    return QmlEnums::FindStatus(m_find.status());
}

QVariantList QmlLocator::geocodeResults() const
{
    return resultsList(m_geocodeResults);
}

QmlServiceError* QmlLocator::geocodeError() const
{
    return newError(m_geocode.error());
}

QmlEnums::GeocodeStatus QmlLocator::geocodeStatus() const
{
    return QmlEnums::GeocodeStatus(m_geocode.status());
}

QmlLocatorReverseGeocodeResult* QmlLocator::reverseGeocodeResult() const
{
    if (!m_reverseGeocodeResult)
        return nullptr;
    return qmlScriptOwned(new QmlLocatorReverseGeocodeResult(m_reverseGeocodeResult, nullptr));
}

QmlServiceError* QmlLocator::reverseGeocodeError() const
{
    return newError(m_reverseGeocode.error());
}

QmlEnums::ReverseGeocodeStatus QmlLocator::reverseGeocodeStatus() const
{
    return QmlEnums::ReverseGeocodeStatus(m_reverseGeocode.status());
}

QmlBatchGeocodeResult* QmlLocator::batchGeocodeResult() const
{
    if (!m_batchGeocodeResult)
        return nullptr;
    return qmlScriptOwned(new QmlBatchGeocodeResult(m_batchGeocodeResult, nullptr));
}

QmlServiceError* QmlLocator::batchGeocodeError() const
{
    return newError(m_batchGeocode.error());
}

QmlEnums::BatchGeocodeStatus QmlLocator::batchGeocodeStatus() const
{
    return QmlEnums::BatchGeocodeStatus(m_batchGeocode.status());
}

// Values that are texts already stay shared with the caller's map; the map
// is copied (once) only when a value needs converting.
QVariantMap QmlLocator::textMap(const QVariantMap& map)
{
    QVariantMap texts = map;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value().type() != QVariant::String)
            texts[it.key()] = QmlUtility::plainValue(it.value()).toString();
    }
    return texts;
}

// The refusal's lines go to the geocoding category, so the helper only
// starts an operation that is known not to run. The status signal goes with
// InProgress, so a binding on findStatus sees the operation start.
void QmlLocator::find(QmlLocatorFindParameters* findParams)
{
    if (m_find.isInProgress()) {
        qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << "There is a find operation currently in progress."
                                    << locatorRetryText;
        return;
    }
    if (!findParams) {
        m_find.fail(ServiceError(-1, QStringLiteral("The find parameters must not be null."), QString()));
        emit findStatusChanged();
        return;
    }
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << findParams->toText();
    m_find.start(Q_FUNC_INFO, "find");
    emit findStatusChanged();
    locator()->find(findParams->rtParameters());
}

void QmlLocator::geocode(const QVariantMap& addressFields, const QStringList& outFields, QmlSpatialReference* outSR)
{
    if (m_geocode.isInProgress()) {
        qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << "There is a geocode operation currently in progress."
                                    << locatorRetryText;
        return;
    }
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << addressFields << outFields;
    m_geocode.start(Q_FUNC_INFO, "geocode");
    emit geocodeStatusChanged();
    locator()->geocode(textMap(addressFields), outFields, spatialReferenceOf(outSR));
}

void QmlLocator::batchGeocode(const QVariantList& addresses, QmlSpatialReference* outSR)
{
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << addresses.size() << "addresses";
    QList<QVariantMap> texts;
    texts.reserve(addresses.size());
    qint64 length = 0;
    for (const QVariant& address : addresses) {
        const QVariant entry = QmlUtility::plainValue(address);
        const QVariantMap map = entry.type() == QVariant::Map ? textMap(entry.toMap()) : QVariantMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            length += it.key().size() + it.value().toString().size();
        // Stops as soon as the bound is passed: converting the rest would
        // only grow what gets thrown away.
        if (length > maxBatchTextLength) {
            qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << "The addresses are too large to send:" << length;
            m_batchGeocode.fail(ServiceError(-1,
                QStringLiteral("The addresses are too large to send: more than %1 characters.").arg(maxBatchTextLength),
                QString()));
            emit batchGeocodeStatusChanged();
            return;
        }
        texts.append(map);
    }
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << texts.size() << "addresses converted";
    const SpatialReference spatialReference = spatialReferenceOf(outSR);
    enqueue(m_batchQueue,
        [texts, spatialReference](Locator* rtLocator) { rtLocator->batchGeocode(texts, spatialReference); });
}

void QmlLocator::reverseGeocode(QmlPoint* point, double distance, QmlSpatialReference* outSR)
{
    if (!point) {
        m_reverseGeocode.fail(ServiceError(-1, QStringLiteral("The point must not be null."), QString()));
        emit reverseGeocodeStatusChanged();
        return;
    }
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << point->toText() << distance;
    const Point location = point->pointValue();
    const SpatialReference spatialReference = spatialReferenceOf(outSR);
    enqueue(m_reverseQueue, [location, distance, spatialReference](Locator* rtLocator) {
        rtLocator->reverseGeocode(location, distance, spatialReference);
    });
}

void QmlLocator::enqueue(Queue& queue, Start start)
{
    if (queue.onTheWire) {
        queue.waiting = std::move(start);
        return;
    }
    queue.onTheWire = true;
    start(locator());
}

bool QmlLocator::answerIsNewest(Queue& queue)
{
    queue.onTheWire = false;
    if (!queue.waiting)
        return true;
    Start next = std::move(queue.waiting);
    queue.waiting = nullptr;
    enqueue(queue, std::move(next));
    return false;
}

QmlLocator::ResultList QmlLocator::share(const QList<LocatorGeocodeResult*>& rtResults)
{
    ResultList shared;
    shared.reserve(rtResults.size());
    for (LocatorGeocodeResult* result : rtResults)
        shared.append(std::shared_ptr<LocatorGeocodeResult>(result));
    return shared;
}

void QmlLocator::onFindComplete(const QList<LocatorGeocodeResult*>& rtResults)
{
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << rtResults.size();
    m_findResults = share(rtResults);
    m_find.complete();
    emit findStatusChanged();
}

void QmlLocator::onFindError(const ServiceError& rtError)
{
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << rtError.toJson();
    m_find.fail(rtError);
    emit findStatusChanged();
}

void QmlLocator::onGeocodeComplete(const QList<LocatorGeocodeResult*>& rtResults)
{
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << rtResults.size();
    m_geocodeResults = share(rtResults);
    m_geocode.complete();
    emit geocodeStatusChanged();
}

void QmlLocator::onGeocodeError(const ServiceError& rtError)
{
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << rtError.toJson();
    m_geocode.fail(rtError);
    emit geocodeStatusChanged();
}

void QmlLocator::onReverseGeocodeComplete(LocatorReverseGeocodeResult* rtResult)
{
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO;
    std::shared_ptr<LocatorReverseGeocodeResult> result(rtResult);
    if (!answerIsNewest(m_reverseQueue))
        return;
    m_reverseGeocodeResult = std::move(result);
    m_reverseGeocode.complete();
    emit reverseGeocodeStatusChanged();
}

void QmlLocator::onReverseGeocodeError(const ServiceError& rtError)
{
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << rtError.toJson();
    if (!answerIsNewest(m_reverseQueue))
        return;
    m_reverseGeocode.fail(rtError);
    emit reverseGeocodeStatusChanged();
}

void QmlLocator::onBatchGeocodeComplete(BatchGeocodeResult* rtResult)
{
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO;
    std::shared_ptr<BatchGeocodeResult> result = QmlBatchGeocodeResult::shareBatch(rtResult);
    if (!answerIsNewest(m_batchQueue))
        return;
    m_batchGeocodeResult = std::move(result);
    m_batchGeocode.complete();
    emit batchGeocodeStatusChanged();
}

void QmlLocator::onBatchGeocodeError(const ServiceError& rtError)
{
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << rtError.toJson();
    if (!answerIsNewest(m_batchQueue))
        return;
    m_batchGeocode.fail(rtError);
    emit batchGeocodeStatusChanged();
}

void QmlLocator::connectLocator(Locator* rtLocator)
{
    if (!rtLocator)
        return;
    connect(rtLocator, &Locator::findComplete, this, &QmlLocator::onFindComplete);
    connect(rtLocator, &Locator::findError, this, &QmlLocator::onFindError);
    connect(rtLocator, &Locator::geocodeComplete, this, &QmlLocator::onGeocodeComplete);
    connect(rtLocator, qOverload<const ServiceError&>(&Locator::geocodeError), this, &QmlLocator::onGeocodeError);
    connect(rtLocator, &Locator::reverseGeocodeComplete, this, &QmlLocator::onReverseGeocodeComplete);
    connect(rtLocator, &Locator::reverseGeocodeError, this, &QmlLocator::onReverseGeocodeError);
    connect(rtLocator, &Locator::batchGeocodeComplete, this, &QmlLocator::onBatchGeocodeComplete);
    connect(rtLocator, &Locator::batchGeocodeError, this, &QmlLocator::onBatchGeocodeError);
}

// The receiver of a completion owns its results: the old locator's late
// ones are deleted where they arrive (they already live on this thread),
// never stored.
void QmlLocator::dropLateAnswers(Locator* old)
{
    if (!old)
        return;
    connect(old, &Locator::findComplete, old, &deleteLateLocatorResults, Qt::DirectConnection);
    connect(old, &Locator::geocodeComplete, old, &deleteLateLocatorResults, Qt::DirectConnection);
    connect(
        old, &Locator::reverseGeocodeComplete, old,
        [](LocatorReverseGeocodeResult* result) {
            if (result)
                result->deleteLater();
        },
        Qt::DirectConnection);
    connect(
        old, &Locator::batchGeocodeComplete, old,
        [](BatchGeocodeResult* result) {
            if (!result)
                return;
            deleteLateLocatorResults(result->locations());
            result->deleteLater();
        },
        Qt::DirectConnection);
}

// Each operation that was waiting for the old locator ends once, with one
// status signal; its results stay.
void QmlLocator::cancelRunning()
{
    if (m_find.cancel())
        emit findStatusChanged();
    if (m_geocode.cancel())
        emit geocodeStatusChanged();
    if (m_reverseQueue.onTheWire) {
        m_reverseQueue = Queue();
        m_reverseGeocode.fail(locatorCancelledError());
        emit reverseGeocodeStatusChanged();
    }
    if (m_batchQueue.onTheWire) {
        m_batchQueue = Queue();
        m_batchGeocode.fail(locatorCancelledError());
        emit batchGeocodeStatusChanged();
    }
}

#include "moc_QmlLocator.cpp"
