#pragma once

#include "features/QmlFeatureIterator.h"

#include <QJSValue>
#include <QVariantMap>

namespace VexaRuntimeQt {
class AggregateFeatureIterator;
}

// A walk over the rows of a statistics result, each row a map.
class QmlAggregateFeatureIterator : public QmlFeatureIterator
{
    Q_OBJECT
    Q_PROPERTY(QString size READ size CONSTANT)

public:
    // Declared in QML: a new empty public iterator of its own.
    explicit QmlAggregateFeatureIterator(QObject* parent = nullptr);
    // For a public iterator (not owned).
    QmlAggregateFeatureIterator(QObject* rtObject, QObject* parent);
    ~QmlAggregateFeatureIterator() override;

    // The number of rows as decimal text.
    QString size() const;

    Q_INVOKABLE bool hasNext() const;
    // An empty map after the last row.
    Q_INVOKABLE QVariantMap next();
    Q_INVOKABLE QVariantMap first();
    Q_INVOKABLE void reset();
    // Calls the function once with each row, first to last; anything that is
    // not a function of this object's script engine does nothing.
    Q_INVOKABLE void each(QJSValue function);

private:
    VexaRuntimeQt::AggregateFeatureIterator* aggregateIterator() const;
};
