#pragma once

#include "cim_rasterizer/operators/Path_geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// Copy k of each path (k = 1 .. count) moved by -k × offset through the
// geometry area's offset: with its side convention a positive offset puts
// the copies left of a polyline and outside a clockwise ring. Rings are
// offset one at a time, each as a polygon of its own, and a copy that
// collapses ends the copies of its path.
class Operator_offset_curve_cursor final : public Path_geometry_cursor
{
public:
    // The effect's methods.
    enum Method : int {
        mitered = 0,
        bevelled = 1,
        rounded = 2,
        square = 3,
    };

    // Property indexes of the effect.
    static constexpr int offset_property = 0;
    static constexpr int method_property = 1;
    static constexpr int option_property = 3;
    static constexpr int count_property = 4;

    // The copies of one path: a count from the symbol must not make a
    // drawing run for ever.
    static constexpr int max_copies = 64;

    Operator_offset_curve_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale);

    int join_type() const { return join_type_; }
    int count() const { return count_; }

private:
    std::shared_ptr<Geometry::Geometry> process_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;
    void end_path();

    double offset_;
    int join_type_;
    int option_;
    int count_;
    int copies_left_ = -1;
    double accumulated_offset_ = 0;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
