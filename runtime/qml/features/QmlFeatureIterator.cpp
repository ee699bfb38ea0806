/*
 * Holds a guarded pointer to a public iterator, which turns null once that iterator is destroyed;
 * the type then reads as 0.
 */
#include "features/QmlFeatureIterator.h"

using VexaRuntimeQt::FeatureIterator;

// An object of another type casts to null and leaves the wrapper empty.
QmlFeatureIterator::QmlFeatureIterator(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_iterator(qobject_cast<FeatureIterator*>(rtObject))
{ }

QmlFeatureIterator::QmlFeatureIterator(FeatureIterator* owned, QObject* parent)
    : QmlObject(parent)
    , m_iterator(owned)
{
    // As a child, the iterator is deleted with this wrapper.
    owned->setParent(this);
}

QmlFeatureIterator::~QmlFeatureIterator() = default;

QObject* QmlFeatureIterator::rtObject()
{
    return m_iterator;
}

const QObject* QmlFeatureIterator::rtObject() const
{
    return m_iterator;
}

QmlEnums::FeatureIteratorType QmlFeatureIterator::iteratorType() const
{
    return static_cast<QmlEnums::FeatureIteratorType>(m_iterator ? m_iterator->iteratorType() : 0);
}

#include "moc_QmlFeatureIterator.cpp"
