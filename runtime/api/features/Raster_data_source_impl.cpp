#include "features/Raster_data_source_impl.h"

#include "features/DataSourceType.h"
#include "features/data_source_keys.h"
#include "features/json_text.h"

namespace VexaRuntimeQt {

Raster_data_source_impl::Raster_data_source_impl(QObject* parent)
    : Data_source_impl(parent)
{ }

Raster_data_source_impl::~Raster_data_source_impl() = default;

int Raster_data_source_impl::type() const
{
    return DataSourceTypeRaster;
}

Data_source_impl* Raster_data_source_impl::clone() const
{
    auto* copy = new Raster_data_source_impl();
    copy->m_data_source_name = m_data_source_name;
    copy->m_workspace_id = m_workspace_id;
    return copy;
}

QVariantMap Raster_data_source_impl::to_variant_map() const
{
    return {
        { data_source_keys::type, data_source_type_name(type()) },
        { data_source_keys::data_source_name, json_text(m_data_source_name) },
        { data_source_keys::workspace_id, json_text(m_workspace_id) },
    };
}

void Raster_data_source_impl::read_variant_map(const QVariantMap& members, int)
{
    m_workspace_id = members.value(data_source_keys::workspace_id).toString();
    m_data_source_name = members.value(data_source_keys::data_source_name).toString();
}

} // namespace VexaRuntimeQt
