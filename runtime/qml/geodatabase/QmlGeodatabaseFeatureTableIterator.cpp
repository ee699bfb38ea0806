/*
 * Narrows what the base iterator hands out to geodatabase features: next and first let the base
 * class walk, then cast its result.
 */
#include "geodatabase/QmlGeodatabaseFeatureTableIterator.h"

#include "geodatabase/QmlGeodatabaseFeature.h"

#include "data/GeodatabaseFeatureTableIterator.h"

namespace {

QmlGeodatabaseFeature* geodatabaseFeature(QmlFeature* feature)
{
    auto* wrapper = qobject_cast<QmlGeodatabaseFeature*>(feature);
    // The caller gets null and could not free a feature it never sees, so one of another kind is
    // deleted here.
    if (!wrapper)
        delete feature;
    return wrapper;
}

} // namespace

QmlGeodatabaseFeatureTableIterator::QmlGeodatabaseFeatureTableIterator(QObject* parent)
    : QmlFeatureTableIterator(new VexaRuntimeQt::GeodatabaseFeatureTableIterator(nullptr), parent)
{
    // The public iterator is made before the base object exists, so it can get this parent only
    // now.
    rtIterator()->setParent(this);
}

QmlGeodatabaseFeatureTableIterator::QmlGeodatabaseFeatureTableIterator(QObject* rtObject, QObject* parent)
    : QmlFeatureTableIterator(rtObject, parent)
{ }

QmlGeodatabaseFeatureTableIterator::~QmlGeodatabaseFeatureTableIterator() = default;

QmlGeodatabaseFeature* QmlGeodatabaseFeatureTableIterator::next()
{
    return geodatabaseFeature(QmlFeatureQueryIterator::next());
}

QmlGeodatabaseFeature* QmlGeodatabaseFeatureTableIterator::first()
{
    return geodatabaseFeature(QmlFeatureQueryIterator::first());
}

#include "moc_QmlGeodatabaseFeatureTableIterator.cpp"
