#pragma once

#include "features/QmlFeatureQueryIterator.h"

#include <QStringList>

class QmlFeatureTable;

namespace VexaRuntimeQt {
class FeatureTableIterator;
}

// A walk over rows of a table by their ids: the table as its QML wrapper
// and the ids as decimal text.
class QmlFeatureTableIterator : public QmlFeatureQueryIterator
{
    Q_OBJECT
    Q_PROPERTY(QmlFeatureTable* featureTable READ featureTable CONSTANT)
    Q_PROPERTY(QStringList featureIds READ featureIds CONSTANT)

public:
    // For a public iterator (not owned).
    QmlFeatureTableIterator(QObject* rtObject, QObject* parent);
    ~QmlFeatureTableIterator() override;

    VexaRuntimeQt::FeatureTableIterator* tableIterator() const;

    QmlFeatureTable* featureTable() const;
    QStringList featureIds() const;
};
