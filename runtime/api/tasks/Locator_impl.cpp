/*
 * Gives a locator its background starters, its failure reporting and placeholder operations that
 * derived classes override. A starter copies its arguments into a task, runs the matching virtual
 * AndWait operation through run_online_task and drops the return value, so a caller of a starter
 * gets results only through signals. Failures pass through report_failure, and futures_ tracks the
 * started tasks until destruction.
 */
#include "tasks/Locator_impl.h"

#include "query/online_task.h"
#include "tasks/BatchGeocodeResult.h"
#include "tasks/LocatorGeocodeResult.h"
#include "tasks/LocatorReverseGeocodeResult.h"

#include <QtGlobal>

namespace VexaRuntimeQt {

Locator_impl::Locator_impl(QObject* parent)
    : Object_impl(parent)
{ }

Locator_impl::~Locator_impl()
{
    futures_.wait_for_finished();
}

LocatorServiceInfo Locator_impl::locatorServiceInfo()
{
    qWarning("Locator::locatorServiceInfo() called");
    return LocatorServiceInfo();
}

QList<LocatorGeocodeResult*> Locator_impl::geocodeAndWait(
    const QMap<QString, QString>&, const QStringList&, const SpatialReference&)
{
    qWarning("Locator::geocodeAndWait() called");
    return {};
}

BatchGeocodeResult* Locator_impl::batchGeocodeAndWait(const QList<QMap<QString, QString>>&, const SpatialReference&)
{
    qWarning("Locator::batchGeocodeAndWait() called");
    return nullptr;
}

QList<LocatorGeocodeResult*> Locator_impl::findAndWait(const LocatorFindParameters&)
{
    qWarning("Locator::findAndWait() called");
    return {};
}

LocatorReverseGeocodeResult* Locator_impl::reverseGeocodeAndWait(const Point&, double, const SpatialReference&)
{
    qWarning("Locator::reverseGeocodeAndWait() called");
    return nullptr;
}

// Emits the form of geocode_error with a message for every operation, then the operation's own
// signal. A failed find therefore raises geocode_error first and find_error second.
void Locator_impl::report_failure(const ServiceError& error, void (Locator_impl::*own_error)(const ServiceError&))
{
    emit geocode_error(error.message(), error);
    // Null when the operation has no error signal of its own, as for the service info.
    if (own_error)
        emit(this->*own_error)(error);
}

void Locator_impl::geocode(
    const QMap<QString, QString>& addressFields, const QStringList& outFields, const SpatialReference& outSR)
{
    // The captures are copies, because the caller's references may be gone by the time the task
    // runs. The call is virtual, so it reaches the derived operation as long as the derived part
    // still exists. Of the two geocode_error overloads, report_failure's parameter type selects
    // the one taking only the error.
    run_online_task(
        futures_, [this, addressFields, outFields, outSR]() { geocodeAndWait(addressFields, outFields, outSR); },
        [this](const ServiceError& error) { report_failure(error, &Locator_impl::geocode_error); });
}

void Locator_impl::batchGeocode(const QList<QMap<QString, QString>>& addresses, const SpatialReference& outSR)
{
    run_online_task(
        futures_, [this, addresses, outSR]() { batchGeocodeAndWait(addresses, outSR); },
        [this](const ServiceError& error) { report_failure(error, &Locator_impl::batch_geocode_error); });
}

void Locator_impl::find(const LocatorFindParameters& parameters)
{
    run_online_task(
        futures_, [this, parameters]() { findAndWait(parameters); },
        [this](const ServiceError& error) { report_failure(error, &Locator_impl::find_error); });
}

void Locator_impl::reverseGeocode(const Point& location, double distance, const SpatialReference& outSR)
{
    run_online_task(
        futures_, [this, location, distance, outSR]() { reverseGeocodeAndWait(location, distance, outSR); },
        [this](const ServiceError& error) { report_failure(error, &Locator_impl::reverse_geocode_error); });
}

} // namespace VexaRuntimeQt
