#pragma once

#include "geometry/base/Transformation_2D.h"
#include "map_renderer/grids/Grid_renderer.h"
#include "map_renderer/grids/Zone_polygon.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class UPS_grid;
class UTM_grid;

// One square level of the MGRS and USNG grids (100 km, 10 km, 1 km or
// 100 m) inside every UTM grid zone of the view: lines on the multiples of
// its interval, drawn in a coarser level's style where they coincide with
// its lines, the 100 km square letters, and easting and northing digits at
// the labelled intersections with the grid reference beside them. Where the
// map draws regular zones as translated copies of each other, one zone's
// grid points are projected and carried onto the others; the zone pieces of
// a full pass are kept, so that new label steps or view edges relabel them
// without new lines.
class MGRS_grid_renderer : public Grid_renderer
{
public:
    // Option keys.
    static constexpr int option_label_mode = 1;
    static constexpr int option_label_units = 2;
    static constexpr int option_label_inset = 3;
    // Label kinds of grid reference texts: whole, without the grid zone
    // designator (square letters of a UTM zone), without the polar letter.
    enum Mgrs_text_kind : int { whole = 1, square_letters = 2, polar_square_letters = 3 };
    // The 100 km square of the letters, the coarsest interval.
    static constexpr std::int32_t square_interval = 100000;
    // No zone piece holds more grid points than this.
    static constexpr std::size_t max_grid_points = 1000000;

    // A coarser level as this one sees it.
    struct Ancestor_style
    {
        std::shared_ptr<MGRS_grid_renderer> level;
        std::int32_t ancestor_interval;
        std::int32_t ratio;
        Grid_level_properties properties;
        std::int32_t revision;
    };

    MGRS_grid_renderer(std::string name, std::shared_ptr<UTM_grid> zone_model, std::shared_ptr<UPS_grid> polar_model,
        const Grid_level_properties& properties, std::int32_t interval, std::shared_ptr<MGRS_grid_renderer> parent);

    // The digits of a value within its 100 km square: five digits in metres
    // (label_units 0, or 1 below the 1 km level), else kilometres as at
    // least two; the suffix follows unless it is 0. Negative values count
    // from the square's start, so the text always fits.
    static const char* format_grid_number(
        std::int32_t value, char suffix, char (&buffer)[8], int label_units, int interval);

    // Label steps 1, 5 or 10 for the view; false at the 100 km level.
    bool compute_label_steps(const Display_properties& display, int& step_x, int& step_y) const;

    // A coarser level's changed style regenerates everything; new label
    // steps or, for edge labels, a moved view the labels.
    bool update(const Display_properties& display, Grid_output& output) override;
    void set_options(const Grid_options& options) override;

    std::int32_t interval() const { return interval_; }
    void set_finest(bool finest) { finest_ = finest; }
    const std::vector<Ancestor_style>& ancestors() const { return ancestors_; }

protected:
    // The zones of the view, then in a polar map the polar cap.
    void generate(const Geometry::Envelope_2D& extent, const Geometry::Envelope_2D& second, bool draw_lines,
        bool draw_labels, const Display_properties& display, Grid_output& output) override;
    void generate_for_box(const Geometry::Envelope_2D& box, bool draw_lines, bool draw_labels,
        const Display_properties& display, Grid_output& output) override;
    void on_attached(Geometry::Envelope_2D& extent_limit) override;

private:
    // Rows south to north of map points; row r column c lies on easting
    // origin_e + c·interval and northing origin_n + r·interval.
    struct Point_grid
    {
        std::vector<std::vector<Geometry::Point_2D>> rows;
        std::int32_t origin_e = 0;
        std::int32_t origin_n = 0;
    };

    // One zone piece of the last full pass: its grid as projected (shared
    // by the zones it was carried onto), the carrying transformation, its
    // outline.
    struct Cell_record
    {
        std::shared_ptr<const Point_grid> grid;
        std::optional<Geometry::Transformation_2D> transformation;
        Zone_polygon outline;
    };

    // The squares of the polar cap over the generation extent, in UPS metres.
    void generate_polar(const Geometry::Envelope_2D& extent, bool draw_lines, bool draw_labels,
        const Display_properties& display, Grid_output& output);
    bool build_grid(int zone, const Geometry::Envelope_2D& rectangle, Point_grid& grid);
    // The lines and labels of one zone piece, its points carried by the
    // transformation when there is one.
    void generate_cells(const std::shared_ptr<const Point_grid>& projected, const Zone_polygon& outline,
        const Geometry::Transformation_2D* transformation, int step_x, int step_y, bool draw_lines, bool draw_labels,
        const Display_properties& display, Grid_output& output);
    // The numeric labels of a piece, from the intersections or the edges as
    // the label mode asks.
    void generate_labels(const Point_grid& grid, const Zone_polygon& outline, int step_x, int step_y,
        const Display_properties& display, Grid_output& output);
    // The labels of every kept piece, with no lines.
    void relabel_cells(const Display_properties& display, Grid_output& output);
    // The style of line index: the coarsest ancestor whose visible lines
    // coincide with it, else the level's own.
    const Grid_level_properties& label_style(std::int32_t index, const std::vector<std::int32_t>& offsets) const;
    void add_mgrs_labels(const std::vector<Geometry::Point_2D>& positions,
        const std::vector<Geometry::Point_2D>& probes, Mgrs_text_kind kind, const Grid_level_properties& properties,
        int horizontal, int vertical, int flag, Grid_output& output);
    void add_edge_labels(const Point_grid& grid, const Zone_polygon& outline,
        const std::vector<std::int32_t>& easting_offsets, const std::vector<std::int32_t>& northing_offsets,
        const Display_properties& display, Grid_output& output);
    void add_intersection_labels(const Point_grid& grid, const Zone_polygon& outline, int step_x, int step_y,
        const std::vector<std::int32_t>& easting_offsets, const std::vector<std::int32_t>& northing_offsets,
        Grid_output& output);

    std::vector<Cell_record> cells_;
    // A full pass of a map that is not polar keeps its pieces, and the
    // extent they cover.
    bool caching_ = false;
    Geometry::Envelope_2D cached_extent_;
    // The label steps and the view the labels were last generated for.
    int label_step_x_ = 1;
    int label_step_y_ = 1;
    Geometry::Envelope_2D labelled_view_;
    std::shared_ptr<MGRS_grid_renderer> parent_;
    std::vector<Ancestor_style> ancestors_;
    std::shared_ptr<UTM_grid> zone_model_;
    std::shared_ptr<UPS_grid> polar_model_;
    std::int32_t interval_;
    std::int32_t label_mode_ = 1;
    std::int32_t label_units_ = 1;
    float label_inset_ = 20;
    char easting_suffix_ = 'e';
    char northing_suffix_ = 'n';
    bool finest_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer
