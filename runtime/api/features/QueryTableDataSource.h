#pragma once

#include "features/DataSource.h"

namespace VexaRuntimeQt {

class Query_table_data_source_impl;

// A query over a workspace registered with the service.
class QueryTableDataSource : public DataSource
{
    Q_OBJECT

public:
    explicit QueryTableDataSource(QObject* parent = nullptr);
    // Adopts the implementation.
    QueryTableDataSource(Query_table_data_source_impl* impl, QObject* parent);
    ~QueryTableDataSource() override;
};

} // namespace VexaRuntimeQt
