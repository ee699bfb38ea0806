/*
 * Presents a runtime TimeInfo to QML, mostly for reading, with JSON as the way to fill it. Every
 * getter checks the guarded pointer m_info and falls back to an empty text, 0 or null when there
 * is no info. Nested parts come out as script objects: the extent and the options as non-owning
 * wrappers, the time reference as a copy.
 */
#include "values/QmlTimeInfo.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlScriptOwned.h"
#include "values/QmlTimeExtent.h"
#include "values/QmlTimeOptions.h"
#include "values/QmlTimeReference.h"

#include "core/TimeExtent.h"
#include "core/TimeInfo.h"
#include "core/TimeOptions.h"

using VexaRuntimeQt::TimeInfo;

// Passing this as the parent makes the info a Qt child, freed with the wrapper; the QPointer alone
// would not free it.
QmlTimeInfo::QmlTimeInfo(QObject* parent)
    : QmlObject(parent)
    , m_info(new TimeInfo(this))
{ }

// The object given keeps its owner. If it is not a TimeInfo the cast gives null, and the getters
// return their fallbacks.
QmlTimeInfo::QmlTimeInfo(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_info(qobject_cast<TimeInfo*>(rtObject))
{ }

QmlTimeInfo::~QmlTimeInfo() = default;

QObject* QmlTimeInfo::rtObject()
{
    return m_info;
}

const QObject* QmlTimeInfo::rtObject() const
{
    return m_info;
}

QString QmlTimeInfo::toText() const
{
    return m_info ? m_info->toString() : QString();
}

void QmlTimeInfo::setJson(const QVariantMap& json)
{
    // Without an info there is nothing to fill, and the write is dropped.
    if (m_info)
        m_info->fromJson(QmlJsonUtility::toJsonString(json));
}

QString QmlTimeInfo::startTimeField() const
{
    return m_info ? m_info->startTimeField() : QString();
}

QString QmlTimeInfo::endTimeField() const
{
    return m_info ? m_info->endTimeField() : QString();
}

QString QmlTimeInfo::trackIdField() const
{
    return m_info ? m_info->trackIdField() : QString();
}

int QmlTimeInfo::timeInterval() const
{
    return m_info ? m_info->timeInterval() : 0;
}

QmlEnums::TimeOptionsUnits QmlTimeInfo::timeIntervalUnits() const
{
    // With no info the units read as the enumerator numbered 0, alongside an interval of 0.
    return static_cast<QmlEnums::TimeOptionsUnits>(m_info ? m_info->timeIntervalUnits() : 0);
}

QmlTimeExtent* QmlTimeInfo::timeExtent() const
{
    return m_info ? wrapperFor<QmlTimeExtent>(m_info->timeExtent(), nullptr) : nullptr;
}

QmlTimeOptions* QmlTimeInfo::exportOptions() const
{
    return m_info ? wrapperFor<QmlTimeOptions>(m_info->exportOptions(), nullptr) : nullptr;
}

QmlTimeReference* QmlTimeInfo::timeReference() const
{
    // Unlike the extent and the options this is never null: without an info a default reference is
    // wrapped, so scripts can read its properties directly.
    const VexaRuntimeQt::TimeReference reference = m_info ? m_info->timeReference() : VexaRuntimeQt::TimeReference();
    return qmlScriptOwned(new QmlTimeReference(reference, nullptr));
}
