#pragma once

#include "layers/QmlDataSource.h"

// A data source of the join of two layer sources on a key each.
class QmlJoinTableDataSource : public QmlDataSource
{
    Q_OBJECT

public:
    // Declared in QML: a new public source of its own.
    explicit QmlJoinTableDataSource(QObject* parent = nullptr);
    // For a public source (not owned).
    QmlJoinTableDataSource(QObject* rtObject, QObject* parent);
    ~QmlJoinTableDataSource() override;
};
