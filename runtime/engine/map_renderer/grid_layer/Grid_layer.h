#pragma once

#include "map_renderer/grids/Grid_level_properties.h"
#include "map_renderer/grids/grid_options.h"
#include "map_renderer/map/Drawable.h"
#include "map_renderer/map/Layer_2D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Graphic_buffer;
class Multi_sequence;
class Sequence;
class Grid_renderer;

// A coordinate grid drawn over the map as a layer of its own: one renderer
// per level, coarsest first, each with a lines and a labels buffer. Each
// frame's prepare lets every level regenerate what the view needs; draw
// moves regenerated sequences into the buffers and draws the levels finest
// first, so coarser lines lie on top.
class Grid_layer : public Layer_2D, public Drawable
{
public:
    // What one prepare regenerated, by level name: the sequences that
    // replace the level's lines and labels.
    class Grid_render_properties : public Drawable::Render_properties
    {
    public:
        // A kind the pass did not regenerate keeps its buffer.
        struct Level_sequences
        {
            bool lines_regenerated = false;
            bool labels_regenerated = false;
            std::vector<std::shared_ptr<Sequence>> lines;
            std::vector<std::shared_ptr<Multi_sequence>> labels;
        };
        std::map<std::string, Level_sequences> levels;
    };

    // The grid of a type (1 map grid, 2 UTM, 3 MGRS, 4 USNG, 5 to 7
    // lat/lon) with the supplied level entries; null when the type and
    // level count build no level.
    static std::shared_ptr<Grid_layer> create(
        std::int32_t type, const std::vector<Grid_level_properties>& supplied, std::int32_t level_count);
    explicit Grid_layer(std::vector<std::shared_ptr<Grid_renderer>> renderers);
    ~Grid_layer() override;

    // Passes the options to every level.
    void set_options(const Grid_options& options);
    std::vector<std::shared_ptr<Grid_renderer>> renderers() const;

    bool is_visible() override;
    bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_reference) override;
    bool prepare(std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display_properties) override;
    void draw(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display_properties) override;
    void release_graphics_hardware_resources() override;
    bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device) override;
    bool begin_use() override { return Layer_2D::begin_use(); }
    void end_use() override { Layer_2D::end_use(); }
    void on_unbind() override;

private:
    struct Level
    {
        std::shared_ptr<Grid_renderer> renderer;
        std::shared_ptr<Graphic_buffer> lines;
        std::shared_ptr<Graphic_buffer> labels;
        bool initialised = false;
        // The buffers draw relative to the drawing origin of the first view.
        bool origin_set = false;
    };

    // On the first prepare in a map: the projection cache for the map's
    // spatial reference and the buffers.
    bool attach_levels(const std::shared_ptr<Map>& map, const std::shared_ptr<Geometry::Spatial_reference>& reference);
    // Moves what prepares regenerated into the buffers and draws the
    // levels, finest first.
    void draw_levels(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Display_properties>& display);

    mutable std::mutex mutex_;
    std::vector<Level> levels_;
    // Regenerated sequences not yet moved into the buffers. A level
    // regenerates once per view, so a frame the map replaced before it was
    // drawn (the next pulse came first) must not take its sequences with it:
    // the grid would stay blank until the view changed again.
    Grid_render_properties pending_;
    bool attached_ = false;
    bool last_update_animating_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer
