#pragma once

#include "map_renderer/grids/Grid_renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// The named lines of the globe: the polar circles, the tropics, the
// Equator and the Prime Meridian, each labelled with its name. The Equator
// and the Prime Meridian draw solid, the others in the level's style; in a
// polar map the Prime Meridian continues through the pole.
class Lat_lon_circle_renderer : public Grid_renderer
{
public:
    struct Special_line
    {
        double value;
        std::string name;
        // 5 solid; 4 the level's own style.
        std::int32_t style;
    };
    static constexpr std::int32_t level_style = 4;

    Lat_lon_circle_renderer(std::string name, const Grid_level_properties& properties);

    bool update(const Display_properties& display, Grid_output& output) override;

    const std::vector<Special_line>& parallels() const { return parallels_; }
    const std::vector<Special_line>& meridians() const { return meridians_; }

protected:
    void generate_for_box(const Geometry::Envelope_2D& box, bool draw_lines, bool draw_labels,
        const Display_properties& display, Grid_output& output) override;

private:
    std::vector<Special_line> parallels_;
    std::vector<Special_line> meridians_;
    Geometry::Point_2D last_bounds_min_ { nan_value(), nan_value() };
    Geometry::Point_2D last_bounds_max_ { nan_value(), nan_value() };
    double last_line_scale_ = 0;

    static constexpr double nan_value() { return std::numeric_limits<double>::quiet_NaN(); }
};

} // namespace Vexa_runtimecore::Map_renderer
