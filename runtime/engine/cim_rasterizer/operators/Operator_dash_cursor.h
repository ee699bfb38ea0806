#pragma once

#include "cim_rasterizer/operators/Path_geometry_cursor.h"
#include "cim_rasterizer/operators/Path_walker.h"
#include "cim_rasterizer/operators/Pattern_template.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Polyline;
}

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// Hands out the dashes of each path one at a time, as polylines (also for
// areas). A dash is the walker's piece polyline itself, valid until the next
// call. On a closed path the dash across the path's start comes last, as a
// polyline of two paths: the end part and the start part held back.
class Operator_dash_cursor final : public Path_geometry_cursor
{
public:
    // The ways the pattern meets the path's ends.
    enum Line_ending : int {
        no_constraint = 0,
        half_pattern = 1,
        full_pattern = 2,
        half_gap = 3,
        full_gap = 4,
        custom = 5,
    };

    // Property indexes of the effect.
    static constexpr int dash_template_property = 0;
    static constexpr int line_dash_ending_property = 1;
    static constexpr int offset_along_line_property = 2;
    static constexpr int custom_ending_offset_property = 3;

    // Above this many dashes a path is passed on whole: a template of tiny
    // steps on a long path must not flood the drawing.
    static constexpr std::int64_t max_dashes_per_path = 10'000'000;

    Operator_dash_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale);
    ~Operator_dash_cursor() override;

private:
    std::shared_ptr<Geometry::Geometry> process_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;
    std::shared_ptr<Geometry::Geometry> first_dash(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index);
    // Where the path starts in the pattern (the pattern's index is left at
    // that step) and what remains of that step.
    double start_phase(bool& in_gap);
    std::shared_ptr<Geometry::Geometry> extract(double length);
    void append_saved_first_dash(Geometry::Polyline& piece);
    // An upper bound of the path's dashes, from its length and runs.
    double dash_estimate(const Geometry::Multi_path& geometry, int path_index, double length) const;

    int line_ending_;
    double offset_along_line_;
    double custom_ending_offset_;
    Pattern_template pattern_;
    bool has_pattern_ = false;
    Path_walker walker_;
    std::shared_ptr<Geometry::Polyline> saved_first_dash_;
    std::int64_t dashes_ = 0;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
