#pragma once

#include "cim_rasterizer/operators/Single_text_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
struct Envelope_2D;
class Geometry;
class Multi_point;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Text_placement;

// Text beside a point, at one of eight positions around the reference box
// (the markers' extent) or centred on it; on a multipoint once per point
// with the same transformation. Any other geometry gets its text at its
// envelope's centre.
class Operator_text_on_point_cursor final : public Single_text_cursor
{
public:
    enum Method : int {
        around = 0,
        centered = 1,
        north = 2,
        northeast = 3,
        east = 4,
        southeast = 5,
        south = 6,
        southwest = 7,
        west = 8,
        northwest = 9,
    };

    // Property indexes of the placement.
    static constexpr int method_property = 0;
    static constexpr int offset_property = 1;

    // As for markers: a multipoint from outside data gets at most this many.
    static constexpr int max_texts_per_geometry = 1'000'000;

    Operator_text_on_point_cursor(const std::shared_ptr<Geometry::Geometry>& geometry, const Text_placement& placement,
        const Geometry::Envelope_2D& reference_box);
    ~Operator_text_on_point_cursor() override;

    std::shared_ptr<Geometry::Transformation_2D> next(
        Geometry::Point_2D& position, int& horizontal_alignment, int& vertical_alignment) override;

private:
    std::shared_ptr<Geometry::Multi_point> multipoint_;
    int point_index_ = -1;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
