/*
 * Presents a batch geocode result and its candidates to QML under shared ownership. The candidates
 * are made Qt children of the batch, and each wrapper handed to the script holds a share of the
 * batch, so no candidate is freed while a script still uses it. The list callbacks fill a cache of
 * raw candidate pointers on demand, and setJson empties it.
 */
#include "routing/QmlBatchGeocodeResult.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "routing/QmlLocatorGeocodeResult.h"

#include "tasks/BatchGeocodeResult.h"
#include "tasks/LocatorGeocodeResult.h"

using VexaRuntimeQt::BatchGeocodeResult;
using VexaRuntimeQt::LocatorGeocodeResult;

namespace {

// Null entries and candidates already owned by the batch are passed over, so repeated calls are
// harmless.
void adoptBatchLocations(BatchGeocodeResult* result)
{
    for (LocatorGeocodeResult* location : result->locations()) {
        if (location && location->parent() != result)
            location->setParent(result);
    }
}

} // namespace

QmlBatchGeocodeResult::QmlBatchGeocodeResult(QObject* parent)
    : QmlObject(parent)
    , m_result(std::make_shared<BatchGeocodeResult>(nullptr))
{
    attachRtObject(m_result.get());
}

// A null result is replaced by an empty batch, so m_result can be dereferenced elsewhere without a
// test.
QmlBatchGeocodeResult::QmlBatchGeocodeResult(std::shared_ptr<BatchGeocodeResult> result, QObject* parent)
    : QmlObject(parent)
    , m_result(result ? std::move(result) : std::make_shared<BatchGeocodeResult>(nullptr))
{ }

QmlBatchGeocodeResult::~QmlBatchGeocodeResult() = default;

std::shared_ptr<BatchGeocodeResult> QmlBatchGeocodeResult::shareBatch(BatchGeocodeResult* result)
{
    if (!result)
        return nullptr;
    adoptBatchLocations(result);
    // Creates a new, independent owner of the raw pointer, so call this once per batch: a second
    // call would lead to a double delete.
    return std::shared_ptr<BatchGeocodeResult>(result);
}

QObject* QmlBatchGeocodeResult::rtObject()
{
    return m_result.get();
}

const QObject* QmlBatchGeocodeResult::rtObject() const
{
    return m_result.get();
}

void QmlBatchGeocodeResult::setJson(const QVariantMap& json)
{
    // Adopt before reading, while the old candidates can still be reached through locations(), and
    // again afterwards for the new ones.
    adoptBatchLocations(m_result.get());
    m_result->fromJson(QmlJsonUtility::toJsonString(json));
    adoptBatchLocations(m_result.get());
    m_locations.clear();
}

QQmlListProperty<QmlLocatorGeocodeResult> QmlBatchGeocodeResult::locations()
{
    return QQmlListProperty<QmlLocatorGeocodeResult>(
        this, this, &QmlBatchGeocodeResult::locationCount, &QmlBatchGeocodeResult::locationAt);
}

QmlSpatialReference* QmlBatchGeocodeResult::spatialReference() const
{
    return qmlScriptOwned(new QmlSpatialReference(m_result->spatialReference(), nullptr));
}

void QmlBatchGeocodeResult::fillLocations()
{
    // An empty batch is asked again at each access, as an empty cache also means not yet read.
    if (m_locations.isEmpty())
        m_locations = m_result->locations();
}

int QmlBatchGeocodeResult::locationCount(QQmlListProperty<QmlLocatorGeocodeResult>* list)
{
    auto* self = static_cast<QmlBatchGeocodeResult*>(list->data);
    self->fillLocations();
    return self->m_locations.size();
}

QmlLocatorGeocodeResult* QmlBatchGeocodeResult::locationAt(QQmlListProperty<QmlLocatorGeocodeResult>* list, int index)
{
    auto* self = static_cast<QmlBatchGeocodeResult*>(list->data);
    self->fillLocations();
    // With two candidates, indexes 0 and 1 pass and 2 gives null; a null entry does too.
    if (index < 0 || index >= self->m_locations.size() || !self->m_locations.at(index))
        return nullptr;
    // Shares the batch's ownership while pointing at its candidate.
    return qmlScriptOwned(new QmlLocatorGeocodeResult(
        std::shared_ptr<LocatorGeocodeResult>(self->m_result, self->m_locations.at(index)), nullptr));
}

#include "moc_QmlBatchGeocodeResult.cpp"
