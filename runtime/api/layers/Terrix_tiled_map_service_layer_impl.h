#pragma once

#include "layers/Tiled_map_service_layer_impl.h"
#include "map/MapServiceInfo.h"

namespace VexaRuntimeQt {

// The cached tiles of a map service: the description is read once through
// the dispatcher thread and checked, the service's blank tile is asked for
// once to learn its ETag, and then every tile the engine needs goes out as
// one tile request ("<url>/tile/<level>/<row>/<column>").
class Terrix_tiled_map_service_layer_impl : public Tiled_map_service_layer_impl
{
    Q_OBJECT

public:
    explicit Terrix_tiled_map_service_layer_impl(QObject* parent = nullptr);
    ~Terrix_tiled_map_service_layer_impl() override;

    // The service's once initialised, else empty.
    SpatialReference spatial_reference() const override;
    double map_resolution() const override;
    LayerLegendInfoCollection legend_infos() const override;
    MapServiceInfo map_service_info() const;

public slots:
    void on_receive_connect_response(const Connect_message& message) override;
    void on_request_tile_async(int level, int col, int row);
    void on_cancel_tile_async(int level, int col, int row);
    void on_no_data_tile_etag_ready();

protected:
    void internal_init() override;

private:
    void fail(const QString& message);
    Tile_request_message tile_message(int state, int level, int row, int col) const;

    MapServiceInfo m_service_info;
};

} // namespace VexaRuntimeQt
