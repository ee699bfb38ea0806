#pragma once

#include "data/FeatureIterator.h"

#include <QList>

namespace VexaRuntimeQt {

class Feature;
class Feature_query_iterator_impl;

// Walks a list of features both ways; the features stay owned by whoever
// made the list (a result owns those it hands out).
class FeatureQueryIterator : public FeatureIterator
{
    Q_OBJECT

public:
    explicit FeatureQueryIterator(QObject* parent = nullptr);
    FeatureQueryIterator(const QList<Feature*>& features, QObject* parent = nullptr);
    FeatureQueryIterator(Feature_query_iterator_impl* impl, QObject* parent);
    ~FeatureQueryIterator() override;

    virtual qint64 count() const;
    qint64 size() const { return count(); }
    virtual bool hasNext() const;
    virtual bool hasPrevious() const;
    // Null past either end, without moving.
    virtual Feature* next();
    virtual Feature* previous();
    virtual Feature* peekNext() const;
    virtual Feature* peekPrevious() const;
    virtual qint64 toBack();
    virtual void toFront();

private:
    Feature_query_iterator_impl* query_impl() const;
};

} // namespace VexaRuntimeQt
