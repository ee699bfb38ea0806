/*
 * Cuts the route between two positions into one candidate per element, each a part of that
 * element's shape. The path method splits the range at element borders, and add_piece drops
 * elements that have no edge or no usable shape, so the result may be empty or have gaps in its
 * elements.
 */
#include "network_analyst/directions/recognition/Passage_path_builder.h"

#include "geometry/multi_vertex/Multi_vertex_geometry.h"
#include "geometry/operators/sub_curve/Operator_sub_curve.h"

namespace Vexa_runtimecore::Network_analyst {

std::vector<Landmark_candidate> Passage_path_builder::path(
    Recognition_data& data, Route_position from, Route_position to) const
{
    std::vector<Landmark_candidate> pieces;
    // A stretch ending at the start of an element ends with the one before.
    if (to.offset == 0.0 && to.element > 0) {
        // Stepping back would put the end before the start element, so the piece stays within this
        // element and runs to 0.
        if (to.element == from.element) {
            add_piece(data, from.element, from.offset, 0.0, pieces);
            return pieces;
        }
        // From element 2 at 0.5 to element 4 at 0 this gives 3 at 1.0: the pieces are 2 from 0.5
        // to 1 and 3 from 0 to 1, with no empty piece of 4.
        to = { to.element - 1, 1.0 };
    }
    if (to.element == from.element) {
        add_piece(data, from.element, from.offset, to.offset, pieces);
        return pieces;
    }
    add_piece(data, from.element, from.offset, 1.0, pieces);
    for (std::int32_t k = from.element + 1; k < to.element; ++k)
        add_piece(data, k, 0.0, 1.0, pieces);
    add_piece(data, to.element, 0.0, to.offset, pieces);
    return pieces;
}

void Passage_path_builder::add_piece(
    Recognition_data& data, std::int32_t element, double from, double to, std::vector<Landmark_candidate>& pieces) const
{
    std::int64_t eid = -1;
    data.at(Maneuver_recognizer::eid_slot).int64_value(element, eid);
    if (eid < 0)
        return;
    Recognition_data::Evaluator_base::Geometry_handle shape;
    data.at(Maneuver_recognizer::shape_slot).geometry_value(element, shape);
    if (!shape)
        return;
    std::shared_ptr<Geometry::Geometry> piece = shape;
    // A whole element uses its shape as it is; a curve is cut just for a partial range.
    if (from != 0.0 || to != 1.0)
        piece = Geometry::Operator_sub_curve::local()->execute(shape, from, to, true);
    const auto* line = dynamic_cast<const Geometry::Multi_vertex_geometry*>(piece.get());
    if (!line || line->get_point_count() == 0)
        return;
    // The fractions go along with the piece so that a match on it can be turned back into an
    // offset of the element.
    pieces.push_back({ element, std::move(piece), -1, from, to });
}

} // namespace Vexa_runtimecore::Network_analyst
