/*
 * Hands an implementation to the DataSource base: a new default one, or one that the caller made
 * and gives up.
 */
#include "features/QueryTableDataSource.h"

#include "features/Query_table_data_source_impl.h"

namespace VexaRuntimeQt {

QueryTableDataSource::QueryTableDataSource(QObject* parent)
    : DataSource(new Query_table_data_source_impl(), parent)
{ }

QueryTableDataSource::QueryTableDataSource(Query_table_data_source_impl* impl, QObject* parent)
    : DataSource(impl, parent)
{ }

QueryTableDataSource::~QueryTableDataSource() = default;

} // namespace VexaRuntimeQt
