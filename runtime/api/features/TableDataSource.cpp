#include "features/TableDataSource.h"

#include "features/Table_data_source_impl.h"

namespace VexaRuntimeQt {

TableDataSource::TableDataSource(QObject* parent)
    : DataSource(new Table_data_source_impl(), parent)
{ }

TableDataSource::TableDataSource(Table_data_source_impl* impl, QObject* parent)
    : DataSource(impl, parent)
{ }

TableDataSource::~TableDataSource() = default;

} // namespace VexaRuntimeQt
