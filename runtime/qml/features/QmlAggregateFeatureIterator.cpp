/*
 * Lets a script walk the rows of a statistics result by passing calls on to the iterator held by
 * the base class. Each call casts that object again and behaves as if there were no rows when the
 * cast gives null. The position lives in the shared iterator, so next(), first() and each() all
 * move the same one.
 */
#include "features/QmlAggregateFeatureIterator.h"

#include "data/AggregateFeatureIterator.h"

#include <QJSEngine>

using VexaRuntimeQt::AggregateFeatureIterator;

QmlAggregateFeatureIterator::QmlAggregateFeatureIterator(QObject* parent)
    : QmlFeatureIterator(new AggregateFeatureIterator(nullptr), parent)
{ }

QmlAggregateFeatureIterator::QmlAggregateFeatureIterator(QObject* rtObject, QObject* parent)
    : QmlFeatureIterator(rtObject, parent)
{ }

QmlAggregateFeatureIterator::~QmlAggregateFeatureIterator() = default;

AggregateFeatureIterator* QmlAggregateFeatureIterator::aggregateIterator() const
{
    return qobject_cast<AggregateFeatureIterator*>(rtIterator());
}

QString QmlAggregateFeatureIterator::size() const
{
    AggregateFeatureIterator* iterator = aggregateIterator();
    return QString::number(iterator ? iterator->size() : 0);
}

bool QmlAggregateFeatureIterator::hasNext() const
{
    AggregateFeatureIterator* iterator = aggregateIterator();
    return iterator && iterator->hasNext();
}

QVariantMap QmlAggregateFeatureIterator::next()
{
    AggregateFeatureIterator* iterator = aggregateIterator();
    return iterator ? iterator->next() : QVariantMap();
}

QVariantMap QmlAggregateFeatureIterator::first()
{
    reset();
    return next();
}

void QmlAggregateFeatureIterator::reset()
{
    if (AggregateFeatureIterator* iterator = aggregateIterator())
        iterator->reset();
}

// At most size() calls, as over features: a resetting function ends.
void QmlAggregateFeatureIterator::each(QJSValue function)
{
    QJSEngine* engine = qjsEngine(this);
    AggregateFeatureIterator* iterator = aggregateIterator();
    if (!function.isCallable() || !engine || !iterator)
        return;
    // Starts from the first row wherever the walk stood, and does not restore the old position
    // afterwards.
    iterator->reset();
    // Read once as the upper limit: with three rows and a function that resets each time, the
    // first row is passed three times and the loop ends.
    const qint64 size = iterator->size();
    for (qint64 called = 0; called < size && iterator->hasNext(); ++called)
        function.call({ engine->toScriptValue(iterator->next()) });
}

#include "moc_QmlAggregateFeatureIterator.cpp"
