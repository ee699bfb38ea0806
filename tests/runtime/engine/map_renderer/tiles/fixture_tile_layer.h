#pragma once

#include "map_renderer/tiles/Tile_layer.h"

#include "support/eventually.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {
class Map;
}

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

using test_support::eventually;

// A tile layer whose fetch answers as a test tells it: at once with an
// image of one colour (status 2), with no tile (3) or another status, not at
// all, or with an image once the test opens its latch. Its scheme has
// 256-pixel tiles with the origin at (0, rows × 256 × resolution of level
// 0), one level per resolution given, the full extent columns × rows tiles
// of level 0.
class Fixture_tile_layer : public Tile_layer
{
public:
    enum class Answer { image, no_image, other_status, never, latch, http };

    Fixture_tile_layer(
        std::vector<double> resolutions, int columns, int rows, Answer answer, std::int32_t layer_kind = 0x204);

    void process_tile_request_(const std::shared_ptr<Tile_request>& request) override;
    void cancel_requests(const std::vector<Tile_key>& keys, bool reset) override;

    void set_answer(Answer answer);
    void set_full_extent(const Geometry::Envelope_2D& extent) { tiling_scheme().full_extent = extent; }
    void set_origin(double x, double y)
    {
        tiling_scheme().origin_x = x;
        tiling_scheme().origin_y = y;
    }
    // Answer::http fetches "/L/R/C" from 127.0.0.1 at the port once the
    // latch is open, unless the request was cancelled meanwhile; a body
    // gives the image, none status 3.
    void set_http_port(int port) { m_http_port = port; }
    // Answers every latched request so far and those still to come.
    void open_latch();
    // Answers the latched request of the smallest key only.
    void release_one();

    std::vector<Tile_key> fetched() const;
    std::vector<std::pair<std::vector<Tile_key>, bool>> cancelled() const;
    // Premultiplied; the bytes in memory are red, green, blue and alpha.
    std::uint32_t colour = 0xff0000ff; // opaque red

private:
    std::shared_ptr<Kit::Bitmap> image() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_opened;
    Answer m_answer;
    bool m_latch_open = false;
    int m_http_port = 0;
    std::vector<Tile_key> m_released;
    std::vector<Tile_key> m_fetched;
    std::vector<std::pair<std::vector<Tile_key>, bool>> m_cancelled;
};

// A map of 3857 at the size, showing the extent, with the layer added.
std::shared_ptr<Map> map_with(
    const std::shared_ptr<Tile_layer>& layer, int width, int height, const Geometry::Envelope_2D& extent);



} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
