/*
 * Wraps a Layer_data_source_impl as a public layer source and forwards access to the nested data
 * source to it.
 */
#include "features/LayerDataSource.h"

#include "features/Layer_data_source_impl.h"

namespace VexaRuntimeQt {

LayerDataSource::LayerDataSource(QObject* parent)
    : LayerSource(new Layer_data_source_impl(), parent)
{ }

LayerDataSource::LayerDataSource(Layer_data_source_impl* impl, QObject* parent)
    : LayerSource(impl, parent)
{ }

LayerDataSource::~LayerDataSource() = default;

DataSource* LayerDataSource::dataSource() const
{
    // The base keeps the implementation under its base type; this unchecked cast holds because
    // both constructors pass in a Layer_data_source_impl.
    return static_cast<Layer_data_source_impl*>(m_impl)->data_source();
}

void LayerDataSource::setDataSource(const DataSource* source)
{
    static_cast<Layer_data_source_impl*>(m_impl)->set_data_source(source);
}

} // namespace VexaRuntimeQt
