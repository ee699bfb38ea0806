#pragma once

#include "features/LayerSource.h"

namespace VexaRuntimeQt {

class DataSource;
class Layer_data_source_impl;

// A data source registered with the map service (a table, a raster, a query
// or a join), set through fromJson.
class LayerDataSource : public LayerSource
{
    Q_OBJECT

public:
    explicit LayerDataSource(QObject* parent = nullptr);
    // Adopts the implementation.
    LayerDataSource(Layer_data_source_impl* impl, QObject* parent);
    ~LayerDataSource() override;

    // Owned by this source; null when it has none.
    DataSource* dataSource() const;
    // Keeps its own copy of the source; null leaves none.
    void setDataSource(const DataSource* source);
};

} // namespace VexaRuntimeQt
