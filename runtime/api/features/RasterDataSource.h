#pragma once

#include "features/DataSource.h"

namespace VexaRuntimeQt {

class Raster_data_source_impl;

// A raster of a workspace registered with the service.
class RasterDataSource : public DataSource
{
    Q_OBJECT

public:
    explicit RasterDataSource(QObject* parent = nullptr);
    // Adopts the implementation.
    RasterDataSource(Raster_data_source_impl* impl, QObject* parent);
    ~RasterDataSource() override;
};

} // namespace VexaRuntimeQt
