#pragma once

#include "layers/QmlDataSource.h"

// A data source of the rows a query over a workspace gives, with their object-id fields and geometry.
class QmlQueryTableDataSource : public QmlDataSource
{
    Q_OBJECT

public:
    // Declared in QML: a new public source of its own.
    explicit QmlQueryTableDataSource(QObject* parent = nullptr);
    // For a public source (not owned).
    QmlQueryTableDataSource(QObject* rtObject, QObject* parent);
    ~QmlQueryTableDataSource() override;
};
