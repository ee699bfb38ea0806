#pragma once

#include <memory>

class QObject;
class QmlFeatureIterator;

namespace VexaRuntimeQt {
class FeatureIterator;
} // namespace VexaRuntimeQt

// The QML iterator of a public iterator, by its type: a new wrapper on
// every call (iterators keep no registry entry), the given parent, owned by
// the script engine, holding `owner` (the result the iterator belongs to)
// for as long as it lives; null for null.
// A geodatabase table's iterator is wrapped by the geodatabase package,
// which stands above this one and installs its maker here.
class QmlFeatureIteratorFactory
{
public:
    using Maker = QmlFeatureIterator* (*)(VexaRuntimeQt::FeatureIterator* iterator, QObject* parent);

    static QmlFeatureIterator* wrapIterator(
        VexaRuntimeQt::FeatureIterator* iterator, QObject* parent, std::shared_ptr<QObject> owner = {});
    static void setGeodatabaseIteratorMaker(Maker maker);
};
