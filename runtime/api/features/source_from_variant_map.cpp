#include "features/source_from_variant_map.h"

#include "features/DataSourceType.h"
#include "features/JoinTableDataSource.h"
#include "features/Join_table_data_source_impl.h"
#include "features/LayerDataSource.h"
#include "features/LayerMapSource.h"
#include "features/LayerSourceType.h"
#include "features/Layer_data_source_impl.h"
#include "features/Layer_map_source_impl.h"
#include "features/QueryTableDataSource.h"
#include "features/Query_table_data_source_impl.h"
#include "features/RasterDataSource.h"
#include "features/Raster_data_source_impl.h"
#include "features/TableDataSource.h"
#include "features/Table_data_source_impl.h"
#include "features/data_source_keys.h"
#include "features/source_nesting.h"

namespace VexaRuntimeQt {

DataSource* data_source_around(Data_source_impl* impl, QObject* parent)
{
    switch (impl->type()) {
    case DataSourceTypeJoinTable:
        return new JoinTableDataSource(static_cast<Join_table_data_source_impl*>(impl), parent);
    case DataSourceTypeQueryTable:
        return new QueryTableDataSource(static_cast<Query_table_data_source_impl*>(impl), parent);
    case DataSourceTypeRaster:
        return new RasterDataSource(static_cast<Raster_data_source_impl*>(impl), parent);
    case DataSourceTypeTable:
        return new TableDataSource(static_cast<Table_data_source_impl*>(impl), parent);
    default:
        return new DataSource(impl, parent);
    }
}

LayerSource* layer_source_around(Layer_source_impl* impl, QObject* parent)
{
    switch (impl->type()) {
    case LayerSourceTypeMapLayer:
        return new LayerMapSource(static_cast<Layer_map_source_impl*>(impl), parent);
    case LayerSourceTypeDataLayer:
        return new LayerDataSource(static_cast<Layer_data_source_impl*>(impl), parent);
    default:
        return new LayerSource(impl, parent);
    }
}

DataSource* data_source_from_variant_map(const QVariantMap& object, int depth, QObject* parent)
{
    const QString type = object.value(data_source_keys::type).toString();
    DataSource* source = nullptr;
    if (type == data_source_type_name(DataSourceTypeTable))
        source = new TableDataSource(parent);
    else if (type == data_source_type_name(DataSourceTypeQueryTable))
        source = new QueryTableDataSource(parent);
    else if (type == data_source_type_name(DataSourceTypeRaster))
        source = new RasterDataSource(parent);
    else if (type == data_source_type_name(DataSourceTypeJoinTable))
        source = new JoinTableDataSource(parent);
    if (source && depth <= max_source_nesting)
        source->get_impl()->read_variant_map(object, depth);
    return source;
}

LayerSource* layer_source_from_variant_map(const QVariantMap& object, int depth, QObject* parent)
{
    const QString type = object.value(data_source_keys::type).toString();
    LayerSource* source = nullptr;
    if (type == data_source_keys::map_layer_type)
        source = new LayerMapSource(parent);
    else if (type == data_source_keys::data_layer_type)
        source = new LayerDataSource(parent);
    if (source && depth <= max_source_nesting)
        source->get_impl()->read_variant_map(object, depth);
    return source;
}

} // namespace VexaRuntimeQt
