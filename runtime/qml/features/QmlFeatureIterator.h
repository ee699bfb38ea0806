#pragma once

#include "core/QmlObject.h"

#include "data/FeatureIterator.h"

#include <QPointer>

#include <memory>

// A walk over the features or records of a result. The wrapper does not own
// the public iterator; when a result handed it out it also holds a share of
// that result, so the iterator lives as long as a script keeps the wrapper,
// whatever the collector does with the result's own wrapper.
class QmlFeatureIterator : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::FeatureIteratorType iteratorType READ iteratorType CONSTANT)

public:
    // For a public iterator (not owned).
    QmlFeatureIterator(QObject* rtObject, QObject* parent);
    ~QmlFeatureIterator() override;

    VexaRuntimeQt::FeatureIterator* rtIterator() const { return m_iterator; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;

    QmlEnums::FeatureIteratorType iteratorType() const;

    // The object whose life the public iterator's depends on.
    void keepAlive(std::shared_ptr<QObject> owner) { m_owner = std::move(owner); }

protected:
    // For the creatable subtypes: their own new public iterator.
    QmlFeatureIterator(VexaRuntimeQt::FeatureIterator* owned, QObject* parent);

private:
    QPointer<VexaRuntimeQt::FeatureIterator> m_iterator;
    std::shared_ptr<QObject> m_owner;
};
