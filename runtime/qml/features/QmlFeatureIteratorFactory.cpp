#include "features/QmlFeatureIteratorFactory.h"

#include "features/QmlAggregateFeatureIterator.h"
#include "features/QmlFeatureQueryIterator.h"

#include "data/FeatureIterator.h"
#include "data/FeatureIteratorType.h"

#include <QQmlEngine>

using namespace VexaRuntimeQt;

// A table's iterator walks like a query's: until the geodatabase types have
// their own wrapper, it is handed out as a query iterator.
QmlFeatureIterator* QmlFeatureIteratorFactory::wrapIterator(
    FeatureIterator* iterator, QObject* parent, std::shared_ptr<QObject> owner)
{
    if (!iterator)
        return nullptr;
    QmlFeatureIterator* wrapper = nullptr;
    switch (iterator->iteratorType()) {
    case FeatureIteratorTypeFeatureQuery:
    case FeatureIteratorTypeGeodatabaseFeatureTable:
        wrapper = new QmlFeatureQueryIterator(iterator, parent);
        break;
    case FeatureIteratorTypeAggregateFeature:
        wrapper = new QmlAggregateFeatureIterator(iterator, parent);
        break;
    default:
        wrapper = new QmlFeatureIterator(static_cast<QObject*>(iterator), parent);
        break;
    }
    wrapper->keepAlive(std::move(owner));
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}
