/*
 * Walks query features for scripts by forwarding to the public iterator, which alone holds the
 * position, so two wrappers over one iterator move together. Without a usable iterator the walk
 * looks empty: size is "0", hasNext() is false and next() gives null.
 */
#include "features/QmlFeatureQueryIterator.h"

#include "features/QmlFeature.h"
#include "features/QmlFeatureFactory.h"

#include "data/FeatureQueryIterator.h"

#include <QJSEngine>

using VexaRuntimeQt::FeatureQueryIterator;

QmlFeatureQueryIterator::QmlFeatureQueryIterator(QObject* parent)
    : QmlFeatureIterator(new FeatureQueryIterator(nullptr), parent)
{ }

QmlFeatureQueryIterator::QmlFeatureQueryIterator(QObject* rtObject, QObject* parent)
    : QmlFeatureIterator(rtObject, parent)
{ }

QmlFeatureQueryIterator::~QmlFeatureQueryIterator() = default;

FeatureQueryIterator* QmlFeatureQueryIterator::queryIterator() const
{
    // Null when the iterator is gone or is of another kind, so callers must check it.
    return qobject_cast<FeatureQueryIterator*>(rtIterator());
}

QString QmlFeatureQueryIterator::size() const
{
    FeatureQueryIterator* iterator = queryIterator();
    return QString::number(iterator ? iterator->size() : 0);
}

bool QmlFeatureQueryIterator::hasNext() const
{
    FeatureQueryIterator* iterator = queryIterator();
    return iterator && iterator->hasNext();
}

QmlFeature* QmlFeatureQueryIterator::next()
{
    FeatureQueryIterator* iterator = queryIterator();
    return iterator ? QmlFeatureFactory::wrapFeature(iterator->next(), nullptr) : nullptr;
}

QmlFeature* QmlFeatureQueryIterator::first()
{
    // Moves the one shared position, so a hasNext/next loop already under way continues from the
    // second feature.
    reset();
    return next();
}

void QmlFeatureQueryIterator::reset()
{
    if (FeatureQueryIterator* iterator = queryIterator())
        iterator->toFront();
}

// At most size() calls: a function that resets the walk it is called from
// must not make the walk endless.
void QmlFeatureQueryIterator::each(QJSValue function)
{
    QJSEngine* engine = qjsEngine(this);
    FeatureQueryIterator* iterator = queryIterator();
    if (!function.isCallable() || !engine || !iterator)
        return;
    iterator->toFront();
    // Read once, before the first call. With 3 features and a function that calls reset() each
    // time, hasNext() stays true, yet the loop stops after the third call.
    const qint64 size = iterator->size();
    // One argument list for every call: only its value changes.
    QJSValueList argument { QJSValue() };
    for (qint64 called = 0; called < size && iterator->hasNext(); ++called) {
        argument[0] = engine->newQObject(QmlFeatureFactory::wrapFeature(iterator->next(), nullptr));
        function.call(argument);
    }
}

#include "moc_QmlFeatureQueryIterator.cpp"
