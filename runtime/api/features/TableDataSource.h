#pragma once

#include "features/DataSource.h"

namespace VexaRuntimeQt {

class Table_data_source_impl;

// A table of a workspace registered with the service.
class TableDataSource : public DataSource
{
    Q_OBJECT

public:
    explicit TableDataSource(QObject* parent = nullptr);
    // Adopts the implementation.
    TableDataSource(Table_data_source_impl* impl, QObject* parent);
    ~TableDataSource() override;
};

} // namespace VexaRuntimeQt
