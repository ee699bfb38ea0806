#include "geometry/operators/densify/densify_output_size.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/operators/densify/densify_steps.h"
#include "geometry/segments/Segment.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {
// Pieces of a Bezier under its length limit: each piece's control polygon,
// and so its arc, is at most the limit long, so the arcs need at least
// length / limit pieces. The margin covers the length's integration error.
std::int64_t least_bezier_pieces(const Segment& bezier, const Densify_parameters& parameters)
{
    if (!parameters.length_on())
        return 1;
    const double pieces = std::floor(bezier.calculate_length_2D() / parameters.max_segment_length * (1.0 - 1e-12));
    if (!(pieces > 1.0))
        return 1;
    return pieces > double(max_densified_vertices) ? max_densified_vertices + 1 : std::int64_t(pieces);
}
} // namespace

void check_densified_vertex_count(std::int64_t count)
{
    if (count > max_densified_vertices)
        throw_invalid_argument();
}

std::int64_t count_densified_segment(const Segment& segment, const Densify_parameters& parameters, bool closing)
{
    const int type = segment.get_type();
    std::int64_t pieces = 1;
    if (type == Geometry_type::Cubic_bezier)
        pieces = least_bezier_pieces(segment, parameters);
    else if (type != Geometry_type::Line || parameters.length_on())
        pieces = piece_count_for_step(densify_step(segment, parameters));
    return pieces - (closing ? 1 : 0);
}

std::int64_t count_densified_segments(const Multi_path_impl& input, const Densify_parameters& parameters)
{
    std::int64_t total = 0;
    Multi_path_impl::Segment_iterator_impl walk(input);
    while (walk.next_path()) {
        const int count = walk.get_segment_count();
        if (count > 0)
            total += 1; // the path's start
        for (int i = 0; i < count; ++i) {
            const Segment& segment = *walk.next_segment();
            total += count_densified_segment(segment, parameters, walk.is_path_closed() && i == count - 1);
        }
        // A path adds fewer than 2^31 segments of fewer than 2^31 vertices
        // each: the total cannot overflow before it is checked.
        if (total > max_densified_vertices)
            break;
    }
    return total;
}

} // namespace Vexa_runtimecore::Geometry
