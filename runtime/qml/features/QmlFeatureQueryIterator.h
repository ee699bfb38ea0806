#pragma once

#include "features/QmlFeatureIterator.h"

#include <QJSValue>

class QmlFeature;

namespace VexaRuntimeQt {
class FeatureQueryIterator;
}

// A walk over the features of a query result. Every feature handed out is a
// new wrapper of the public feature, owned by the script engine.
class QmlFeatureQueryIterator : public QmlFeatureIterator
{
    Q_OBJECT
    Q_PROPERTY(QString size READ size CONSTANT)

public:
    // Declared in QML: a new empty public iterator of its own.
    explicit QmlFeatureQueryIterator(QObject* parent = nullptr);
    // For a public iterator (not owned).
    QmlFeatureQueryIterator(QObject* rtObject, QObject* parent);
    ~QmlFeatureQueryIterator() override;

    // A 64-bit count, so decimal text.
    QString size() const;

    Q_INVOKABLE bool hasNext() const;
    // Null after the last feature.
    Q_INVOKABLE QmlFeature* next();
    Q_INVOKABLE QmlFeature* first();
    Q_INVOKABLE void reset();
    // Calls the function once with each feature, first to last; anything
    // that is not a function of this object's script engine does nothing.
    Q_INVOKABLE void each(QJSValue function);

private:
    VexaRuntimeQt::FeatureQueryIterator* queryIterator() const;
};
