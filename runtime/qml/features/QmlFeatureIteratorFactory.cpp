/*
 * Turns a public iterator into the QML wrapper for its reported type, then ties it to its owner
 * and hands it to the script engine. The maker for table iterators sits in an atomic, so
 * installing one affects later calls and leaves existing wrappers as they are.
 */
#include "features/QmlFeatureIteratorFactory.h"

#include "features/QmlAggregateFeatureIterator.h"
#include "features/QmlFeatureQueryIterator.h"

#include "data/FeatureIterator.h"
#include "data/FeatureIteratorType.h"

#include <QQmlEngine>

#include <atomic>

using namespace VexaRuntimeQt;

namespace {

std::atomic<QmlFeatureIteratorFactory::Maker>& geodatabaseIteratorMaker()
{
    static std::atomic<QmlFeatureIteratorFactory::Maker> maker { nullptr };
    return maker;
}

} // namespace

void QmlFeatureIteratorFactory::setGeodatabaseIteratorMaker(Maker maker)
{
    geodatabaseIteratorMaker().store(maker);
}

// Without the geodatabase package's maker a table's iterator walks like a
// query's.
QmlFeatureIterator* QmlFeatureIteratorFactory::wrapIterator(
    FeatureIterator* iterator, QObject* parent, std::shared_ptr<QObject> owner)
{
    if (!iterator)
        return nullptr;
    QmlFeatureIterator* wrapper = nullptr;
    switch (iterator->iteratorType()) {
    case FeatureIteratorTypeGeodatabaseFeatureTable:
        // Loaded once into a local, so the maker tested is the maker called, even if another
        // thread replaces it in between.
        if (Maker maker = geodatabaseIteratorMaker().load()) {
            wrapper = maker(iterator, parent);
            break;
        }
        wrapper = new QmlFeatureQueryIterator(iterator, parent);
        break;
    case FeatureIteratorTypeFeatureQuery:
        wrapper = new QmlFeatureQueryIterator(iterator, parent);
        break;
    case FeatureIteratorTypeAggregateFeature:
        wrapper = new QmlAggregateFeatureIterator(iterator, parent);
        break;
    default:
        // The cast selects the constructor that leaves ownership alone; the FeatureIterator
        // overload is protected and takes the iterator over.
        wrapper = new QmlFeatureIterator(static_cast<QObject*>(iterator), parent);
        break;
    }
    wrapper->keepAlive(std::move(owner));
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}
