#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "map_renderer/grids/Grid_level_properties.h"
#include "map_renderer/grids/UPS_grid.h"
#include "map_renderer/grids/grid_options.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Polygon;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;
class Grid_output;
class Projection_cache;

// One level of a coordinate grid. The base decides when the level must be
// regenerated for the view (scale visibility, the 1.3-enlarged generated
// extent, invalidation, the wrap state), turns the view into geographic
// boxes and hands them to the concrete renderer, which adds its lines and
// labels to the pass's output.
class Grid_renderer
{
public:
    // Option keys.
    static constexpr int option_update_flags = 0;
    static constexpr int option_pixel_ratio = 7;
    // Update flag bits.
    static constexpr std::int32_t regenerate_while_animating = 0x01;
    static constexpr std::int32_t labels_while_animating = 0x02;
    static constexpr std::int32_t lines_while_animating = 0x04;
    // Longitudes of the boxes stop short of the antimeridian.
    static constexpr double max_longitude = 179.9999;
    // Attempts at moving an unprojectable corner of a pannable view inward.
    static constexpr int max_shrink_attempts = 100;

    Grid_renderer(std::string name, const Grid_level_properties& properties);
    virtual ~Grid_renderer() = default;
    Grid_renderer(const Grid_renderer&) = delete;
    Grid_renderer& operator=(const Grid_renderer&) = delete;

    // Joins the map of the cache (or leaves it, for null).
    void attach(std::shared_ptr<Projection_cache> cache);

    // Regenerates into the output what the view needs; true when it did.
    virtual bool update(const Display_properties& display, Grid_output& output);
    // Whether a draw of this view shows the lines and the labels. While the
    // map animates, zooming in keeps the visibility of the last stable
    // scale; zooming out follows the current one, which becomes stable.
    void shown_at(const Display_properties& display, bool& lines, bool& labels);

    const std::string& name() const { return name_; }
    const Grid_level_properties& level_properties() const { return properties_; }
    void set_level_properties(const Grid_level_properties& properties);
    std::int32_t properties_version() const { return properties_version_; }
    // Option 0: update flags; option 7: display scale factor. Any options
    // make the next update regenerate.
    virtual void set_options(const Grid_options& options);
    // What option 7 set last (1 until then): the factor label offsets and
    // insets are scaled by.
    float display_scale_factor() const { return display_scale_factor_; }

    // The geographic boxes (lon/lat degrees) of a map extent.
    std::vector<Geometry::Envelope_2D> geographic_boxes(const Geometry::Envelope_2D& extent);

protected:
    struct Buffer_state
    {
        Geometry::Envelope_2D generated_extent;
        Geometry::Point_2D origin { std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::quiet_NaN() };
        bool more_than_one_world = false;
        bool wrap_around = false;
        bool dirty = false;
    };

    // Both extents (the second may be empty) into boxes, then the boxes.
    virtual void generate(const Geometry::Envelope_2D& extent, const Geometry::Envelope_2D& second, bool draw_lines,
        bool draw_labels, const Display_properties& display, Grid_output& output);
    virtual void generate_for_boxes(const std::vector<Geometry::Envelope_2D>& boxes, bool draw_lines, bool draw_labels,
        const Display_properties& display, Grid_output& output);
    virtual void generate_for_box(const Geometry::Envelope_2D& box, bool draw_lines, bool draw_labels,
        const Display_properties& display, Grid_output& output);
    // The limit of the grid's extent, set by a level that has one.
    virtual void on_attached(Geometry::Envelope_2D& extent_limit);

    // The extent as a ring through its corners and the middles of its
    // sides, so that a projection bends it where the map does.
    static std::shared_ptr<Geometry::Polygon> extent_polygon(const Geometry::Envelope_2D& extent);

    void invalidate_lines() { lines_ = Buffer_state(); }
    void invalidate_labels() { labels_ = Buffer_state(); }
    static bool animating(const Display_properties& display);

    Projection_cache* cache() const { return cache_.get(); }
    Polar_kind get_polar_kind();
    std::int32_t update_flags() const { return update_flags_; }

private:
    // The view in the map, shifted into the primary world on a wrapping
    // map; crosses tells whether it runs over the world's right edge.
    Geometry::Envelope_2D view_extent(const Display_properties& display, bool& crosses) const;
    Geometry::Envelope_2D pannable_extent() const;
    bool pannable_box(Geometry::Envelope_2D extent, Geometry::Envelope_2D& box);
    void projected_boxes(const Geometry::Envelope_2D& extent, std::vector<Geometry::Envelope_2D>& boxes);

    std::string name_;
    std::shared_ptr<Projection_cache> cache_;
    std::shared_ptr<Geometry::Spatial_reference> wgs84_;
    Geometry::Envelope_2D extent_limit_;
    Polar_kind polar_kind_ = Polar_kind::none;
    bool polar_kind_known_ = false;
    Grid_level_properties properties_;
    std::int32_t properties_version_ = 0;
    std::int32_t update_flags_ = lines_while_animating | labels_while_animating;
    float display_scale_factor_ = 1;
    double last_stable_scale_ = -1;
    bool lines_shown_ = false;
    bool labels_shown_ = false;
    Buffer_state lines_;
    Buffer_state labels_;
};

} // namespace Vexa_runtimecore::Map_renderer
