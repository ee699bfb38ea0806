#pragma once

#include "map_renderer/tiles/Service_tile_layer.h"

#include <QObject>

#include <cstdint>

namespace VexaRuntimeQt {

// The bridge through which the engine tile layer asks for tiles from its own
// threads: it only emits, and the layer's automatic connections queue the
// calls to the layer's thread.
class Tile_request_callback : public QObject,
                              public Vexa_runtimecore::Map_renderer::Service_tile_layer::Tile_request_callback
{
    Q_OBJECT

public:
    void request_tile(std::int32_t level, std::int32_t column, std::int32_t row) override;
    void cancel_tile(std::int32_t level, std::int32_t column, std::int32_t row) override;

signals:
    void process_request_tile(int level, int col, int row);
    void process_cancel_request(int level, int col, int row);
};

} // namespace VexaRuntimeQt
