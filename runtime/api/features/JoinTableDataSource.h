#pragma once

#include "features/DataSource.h"

namespace VexaRuntimeQt {

class Join_table_data_source_impl;

// A join of two table sources.
class JoinTableDataSource : public DataSource
{
    Q_OBJECT

public:
    explicit JoinTableDataSource(QObject* parent = nullptr);
    // Adopts the implementation.
    JoinTableDataSource(Join_table_data_source_impl* impl, QObject* parent);
    ~JoinTableDataSource() override;
};

} // namespace VexaRuntimeQt
