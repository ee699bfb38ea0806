#pragma once

#include "map_renderer/tiles/Tile_layer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Tile_store;

// Tiles that come from outside the engine, normally a map service: the layer
// fetches nothing itself but asks its owner's callback for every tile it
// needs and is answered through set_tile. Tiles that arrived are kept in a
// scratch tile store (one table per level) so that a tile needed again is
// read from disk instead of being asked for again.
class Service_tile_layer : public Tile_layer
{
public:
    static constexpr std::int32_t layer_kind_code = 516;

    // Implemented by the owner; called with no lock of the layer held, so
    // the owner may answer or cancel from inside. Note the order: column
    // before row.
    class Tile_request_callback
    {
    public:
        virtual ~Tile_request_callback() = default;
        virtual void request_tile(std::int32_t level, std::int32_t column, std::int32_t row) = 0;
        virtual void cancel_tile(std::int32_t level, std::int32_t column, std::int32_t row) = 0;
    };

    static std::shared_ptr<Service_tile_layer> create(std::shared_ptr<Spatial_reference_status_callback> callback,
        std::shared_ptr<Tile_request_callback> request_callback);
    ~Service_tile_layer() override;

    // Throws Invalid_call_exception (16) when already initialized. False
    // without a spatial reference (the layer stays without one), and false
    // with the spatial reference set when the scales, resolutions, count,
    // dpi or tile size are missing or below 1. Level i of the scheme has
    // scales[i] and resolutions[i]; extent holds xmin, ymin, xmax, ymax.
    bool initialize(const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference, double origin_x,
        double origin_y, const double* extent, const double* scales, const double* resolutions, std::int32_t count,
        std::int32_t dpi, std::int32_t tile_width, std::int32_t tile_height);

    // A different path drops the store and makes a new, empty one there
    // (once the levels are known); the same path keeps the store.
    void set_store_path(const std::string& path);
    const std::string& store_path() const { return m_store_path; }
    bool has_store() const;

    // The owner's answer to a request. Bytes that decode are stored and
    // shown; length < 0 shows a transparent tile, anything else fails the
    // tile. Answers nobody waits for are dropped.
    void set_tile(
        std::int32_t level, std::int32_t column, std::int32_t row, const std::uint8_t* bytes, std::int64_t length);

    // From the store when it holds the tile, else asked for once per key.
    void process_tile_request_(const std::shared_ptr<Tile_request>& request) override;
    // Tells the callback of each pending key; reset also empties the store.
    void cancel_requests(const std::vector<Tile_key>& keys, bool reset) override;

    // row × 2^32 + column, the column taken as 32 unsigned bits.
    static std::int64_t tile_row_id(std::int32_t row, std::int32_t column);

protected:
    Service_tile_layer(std::shared_ptr<Spatial_reference_status_callback> callback,
        std::shared_ptr<Tile_request_callback> request_callback);

private:
    // Under the store mutex: replaces the store by a new empty one at the
    // path, none without a path or levels.
    void remake_store();
    void request_from_callback(const std::shared_ptr<Tile_request>& request);

    mutable std::mutex m_store_mutex; // initialisation, the path and the store
    std::string m_store_path;
    std::unique_ptr<Tile_store> m_store;
    std::int32_t m_level_count = 0;
    std::shared_ptr<Tile_request_callback> m_request_callback;
    std::mutex m_pending_mutex; // never held with the store mutex
    std::map<Tile_key, std::shared_ptr<Tile_request>> m_pending_requests;
};

} // namespace Vexa_runtimecore::Map_renderer
