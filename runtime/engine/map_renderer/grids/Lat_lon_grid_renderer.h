#pragma once

#include "map_renderer/grids/Grid_renderer.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

// The graticule: meridians and parallels at an interval chosen from the
// map scale, with their values as edge labels where the lines cross the
// view's label lines, or as interior labels at the intersections, in
// degrees-minutes-seconds or decimal degrees.
class Lat_lon_grid_renderer : public Grid_renderer
{
public:
    // Option keys of the graticule.
    static constexpr int option_label_mode = 4;
    static constexpr int option_label_format = 5;
    static constexpr int option_edge_inset = 6;
    static constexpr std::int32_t interior_labels = 0x01;
    // No pass walks more lines in one direction: an interval from the
    // options may be tiny against a huge view.
    static constexpr int max_lines_per_pass = 10000;

    Lat_lon_grid_renderer(std::string name, const Grid_level_properties& properties);

    bool update(const Display_properties& display, Grid_output& output) override;
    void set_options(const Grid_options& options) override;

    // The interval in degrees at a map scale: the finest of the table whose
    // threshold the scale does not exceed, 15° above 1:50,000,000.
    static double choose_interval(double scale, bool dms);
    // "10 30'", "0 0' 45\"n", "180": 0 and 180 never carry a letter; a
    // letter 0 adds nothing.
    static std::string format_dms(char letter, double value);
    // Up to digits decimals without trailing zeros: "45e", "0.00125".
    static std::string format_decimal(char letter, double value, int digits);

    double interval() const { return interval_; }

protected:
    void generate_for_boxes(const std::vector<Geometry::Envelope_2D>& boxes, bool draw_lines, bool draw_labels,
        const Display_properties& display, Grid_output& output) override;
    void generate_for_box(const Geometry::Envelope_2D& box, bool draw_lines, bool draw_labels,
        const Display_properties& display, Grid_output& output) override;

private:
    std::string label_text(char letter, double value) const;
    char longitude_letter(double longitude) const;
    char latitude_letter(double latitude) const;

    Geometry::Envelope_2D last_visible_area_;
    double last_scale_ = -1;
    double interval_ = -1;
    std::int32_t meridian_label_step_ = 10;
    std::int32_t parallel_label_step_ = 10;
    std::int32_t label_mode_ = 18;
    std::int32_t label_format_ = 0;
    float edge_inset_ = 30;
    char north_letter_ = 'n';
    char south_letter_ = 's';
    char east_letter_ = 'e';
    char west_letter_ = 'w';
};

} // namespace Vexa_runtimecore::Map_renderer
