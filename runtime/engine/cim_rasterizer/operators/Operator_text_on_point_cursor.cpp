/*
 * Shifts a text around the reference box and hands it out once, or once per point of a multipoint.
 * The constructor fixes the transformation and alignments, which hold for all points. For a
 * multipoint it places nothing yet: next then moves the anchor to the following point before each
 * text. Other geometries are placed in the constructor, and next leaves them to
 * Single_text_cursor.
 */
#include "cim_rasterizer/operators/Operator_text_on_point_cursor.h"

#include "cim_rasterizer/model/Text_placement.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/multi_vertex/Multi_point.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Per method from "centered" on: the box position (0 low side minus the
// offset, 1 centre, 2 high side plus the offset, per axis) and the
// alignments.
struct Point_position
{
    int x;
    int y;
    int horizontal;
    int vertical;
};

// Indexed by method - centered: the centre first, then clockwise from north. Northeast is 3 and so
// takes row 2, the high side on both axes with left and bottom alignment. The order must match the
// Method enum.
constexpr Point_position point_positions[] = {
    { 1, 1, Text_alignment::center, Text_alignment::center },
    { 1, 2, Text_alignment::center, Text_alignment::bottom },
    { 2, 2, Text_alignment::left, Text_alignment::bottom },
    { 2, 1, Text_alignment::left, Text_alignment::center },
    { 2, 0, Text_alignment::left, Text_alignment::top },
    { 1, 0, Text_alignment::center, Text_alignment::top },
    { 0, 0, Text_alignment::right, Text_alignment::top },
    { 0, 1, Text_alignment::right, Text_alignment::center },
    { 0, 2, Text_alignment::right, Text_alignment::bottom },
};

// For a box side from 0 to 10 and an offset of 2 the results are -2, 5 and 12; the centre ignores
// the offset.
double beside(double low, double high, int where, double offset)
{
    return where == 0 ? low - offset : where == 2 ? high + offset : (low + high) / 2;
}

} // namespace

Operator_text_on_point_cursor::Operator_text_on_point_cursor(const std::shared_ptr<Geometry::Geometry>& geometry,
    const Text_placement& placement, const Geometry::Envelope_2D& box)
{
    if (!geometry)
        return;
    const int method = placement.get_int(method_property);
    const double offset = placement.get_double(offset_property);
    // The check keeps the table index in range. The method "around" and unknown values fall
    // outside it and leave the inherited transformation and alignments as they are.
    if (method >= centered && method <= northwest) {
        const Point_position& p = point_positions[method - centered];
        transformation->xd = beside(box.xmin, box.xmax, p.x, offset);
        transformation->yd = beside(box.ymin, box.ymax, p.y, offset);
        horizontal_ = p.horizontal;
        vertical_ = p.vertical;
    }
    // The type check is what makes the static cast valid. A set multipoint_ also tells next to
    // step through the points.
    if (geometry->get_type() == Geometry::Geometry_type::Multi_point) {
        multipoint_ = std::static_pointer_cast<Geometry::Multi_point>(geometry);
        return;
    }
    Geometry::Envelope_2D envelope;
    geometry->query_envelope_2D(envelope);
    // For a single point the envelope has no extent, so its centre is the point itself.
    place({ (envelope.xmin + envelope.xmax) / 2, (envelope.ymin + envelope.ymax) / 2 });
}

Operator_text_on_point_cursor::~Operator_text_on_point_cursor() = default;

std::shared_ptr<Geometry::Transformation_2D> Operator_text_on_point_cursor::next(
    Geometry::Point_2D& position, int& horizontal_alignment, int& vertical_alignment)
{
    if (!multipoint_)
        return Single_text_cursor::next(position, horizontal_alignment, vertical_alignment);
    // The index starts at -1, so the first call takes point 0. With three points the fourth call
    // reaches 3 and returns null.
    if (++point_index_ >= multipoint_->get_point_count() || point_index_ >= max_texts_per_geometry)
        return nullptr;
    // Only the anchor changes from point to point; the base class then delivers the text there.
    place(multipoint_->get_xy(point_index_));
    return Single_text_cursor::next(position, horizontal_alignment, vertical_alignment);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
