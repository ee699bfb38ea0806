#pragma once

#include "map_renderer/grids/Grid_renderer.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

// The plain map grid: a 13 × 13 lattice in the map's own units around the
// view centre, spaced 1, 2, 4 or 8 times a power of ten, with coordinate
// labels at the intersections. Not drawn on maps that wrap around.
class Map_grid_renderer : public Grid_renderer
{
public:
    Map_grid_renderer(std::string name, const Grid_level_properties& properties);

    bool update(const Display_properties& display, Grid_output& output) override;

    // Whether the view left the resolution range, size or centre box of
    // the current spacing.
    bool needs_rebuild(const Display_properties& display) const;
    // Chooses the spacing for the view; false, with nothing changed, when
    // the view gives no finite positive spacing.
    bool compute_spacing(const Display_properties& display);

    double spacing() const { return spacing_; }
    std::int32_t decimals() const { return decimals_; }
    double min_resolution() const { return min_resolution_; }
    double max_resolution() const { return max_resolution_; }

protected:
    void generate(const Geometry::Envelope_2D& extent, const Geometry::Envelope_2D& second, bool draw_lines,
        bool draw_labels, const Display_properties& display, Grid_output& output) override;

private:
    void add_lines(Grid_output& output) const;
    void add_labels(Grid_output& output) const;

    std::int32_t last_width_ = 1;
    std::int32_t last_height_ = 1;
    Geometry::Point_2D origin_ { 0, 0 };
    Geometry::Envelope_2D valid_box_ { 1, 1, -1, -1 };
    double reference_resolution_ = 1;
    double min_resolution_ = 2;
    double max_resolution_ = 1;
    double spacing_ = 1;
    double half_size_ = 1;
    std::int32_t decimals_ = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
