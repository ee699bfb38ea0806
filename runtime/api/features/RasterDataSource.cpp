#include "features/RasterDataSource.h"

#include "features/Raster_data_source_impl.h"

namespace VexaRuntimeQt {

RasterDataSource::RasterDataSource(QObject* parent)
    : DataSource(new Raster_data_source_impl(), parent)
{ }

RasterDataSource::RasterDataSource(Raster_data_source_impl* impl, QObject* parent)
    : DataSource(impl, parent)
{ }

RasterDataSource::~RasterDataSource() = default;

} // namespace VexaRuntimeQt
