#pragma once

#include "features/QmlFeatureTableIterator.h"

class QmlGeodatabaseFeature;

// A walk over the features of a geodatabase table, each handed out as a
// new GeodatabaseFeature. Declared in QML it owns an empty public iterator.
class QmlGeodatabaseFeatureTableIterator : public QmlFeatureTableIterator
{
    Q_OBJECT

public:
    explicit QmlGeodatabaseFeatureTableIterator(QObject* parent = nullptr);
    // For a public iterator (not owned).
    QmlGeodatabaseFeatureTableIterator(QObject* rtObject, QObject* parent);
    ~QmlGeodatabaseFeatureTableIterator() override;

    // Null after the last feature, and for a feature of another kind.
    Q_INVOKABLE QmlGeodatabaseFeature* next();
    Q_INVOKABLE QmlGeodatabaseFeature* first();
};
