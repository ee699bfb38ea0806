#pragma once

#include "layers/QmlDataSource.h"

// A data source of table data of the service's workspace, by name and version.
class QmlTableDataSource : public QmlDataSource
{
    Q_OBJECT

public:
    // Declared in QML: a new public source of its own.
    explicit QmlTableDataSource(QObject* parent = nullptr);
    // For a public source (not owned).
    QmlTableDataSource(QObject* rtObject, QObject* parent);
    ~QmlTableDataSource() override;
};
