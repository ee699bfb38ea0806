/*
 * Wraps a Join_table_data_source_impl as a public DataSource: both constructors hand the
 * implementation to the base class, which does the rest.
 */
#include "features/JoinTableDataSource.h"

#include "features/Join_table_data_source_impl.h"

namespace VexaRuntimeQt {

JoinTableDataSource::JoinTableDataSource(QObject* parent)
    : DataSource(new Join_table_data_source_impl(), parent)
{ }

JoinTableDataSource::JoinTableDataSource(Join_table_data_source_impl* impl, QObject* parent)
    : DataSource(impl, parent)
{ }

JoinTableDataSource::~JoinTableDataSource() = default;

} // namespace VexaRuntimeQt
