#pragma once

// What the locator tests watch: every signal of a locator, in order, and a
// wait that keeps the event loop running.

#include "tasks/Locator.h"

#include "WaitUntil.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QThread>

#include <functional>

namespace locator_test {

using namespace VexaRuntimeQt;

using test_support::wait_until;

// Every signal of a locator, in order, by name (the two-argument error
// with its message). The connections end with the log, and run where the
// signal is emitted, so that the thread seen is the emitter's.
struct Signal_log
{
    QObject context;
    QStringList names;
    QList<QList<LocatorGeocodeResult*>> lists;
    QList<QThread*> threads;
    QList<ServiceError> errors;

    void watch(Locator& locator)
    {
        QObject::connect(
            &locator, &Locator::geocodeComplete, &context,
            [this](const QList<LocatorGeocodeResult*>& r) {
                names << "geocodeComplete";
                lists << r;
                threads << QThread::currentThread();
            },
            Qt::DirectConnection);
        QObject::connect(
            &locator, &Locator::findComplete, &context,
            [this](const QList<LocatorGeocodeResult*>& r) {
                names << "findComplete";
                lists << r;
            },
            Qt::DirectConnection);
        QObject::connect(
            &locator, &Locator::batchGeocodeComplete, &context,
            [this](BatchGeocodeResult*) { names << "batchGeocodeComplete"; }, Qt::DirectConnection);
        QObject::connect(
            &locator, &Locator::reverseGeocodeComplete, &context,
            [this](LocatorReverseGeocodeResult*) { names << "reverseGeocodeComplete"; }, Qt::DirectConnection);
        QObject::connect(
            &locator, qOverload<const QString&, const ServiceError&>(&Locator::geocodeError), &context,
            [this](const QString& m, const ServiceError& e) {
                names << QStringLiteral("geocodeError(message:%1)").arg(m);
                errors << e;
            },
            Qt::DirectConnection);
        QObject::connect(
            &locator, qOverload<const ServiceError&>(&Locator::geocodeError), &context,
            [this](const ServiceError&) { names << "geocodeError"; }, Qt::DirectConnection);
        QObject::connect(
            &locator, &Locator::findError, &context, [this](const ServiceError&) { names << "findError"; },
            Qt::DirectConnection);
        QObject::connect(
            &locator, &Locator::reverseGeocodeError, &context,
            [this](const ServiceError&) { names << "reverseGeocodeError"; }, Qt::DirectConnection);
        QObject::connect(
            &locator, &Locator::batchGeocodeError, &context,
            [this](const ServiceError&) { names << "batchGeocodeError"; }, Qt::DirectConnection);
    }
};

} // namespace locator_test
