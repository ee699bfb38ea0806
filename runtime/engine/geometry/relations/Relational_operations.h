#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The spatial relations of two geometries of any type: a DE-9IM pattern, or
// one named relation (the codes of Relation.h). Each question goes to the
// cheapest test that decides it: envelopes, the rasters, the pair routines,
// segment scans, and only then the matrix of the topology graph. Nothing is
// kept between calls and the inputs are not changed.
class Relational_operations
{
public:
    // A pattern of another length than nine, or with a character outside
    // "TF*012" (lower case included), throws Invalid_call before anything
    // else; a NaN or infinite coordinate throws Invalid_argument (an empty
    // point is no such coordinate). A pattern that is a named relation's
    // signature for the two dimensions is answered as that relation.
    static bool relate(const Geometry& a, const Geometry& b, const std::shared_ptr<Spatial_reference>& sr,
        std::string_view pattern, Progress_tracker* progress);
    // Whether a `relation` b holds. An empty input answers true for
    // disjoint only; a code outside the table answers false. A non-finite
    // coordinate throws Invalid_argument.
    static bool relate_predicate(const Geometry& a, const Geometry& b, const std::shared_ptr<Spatial_reference>& sr,
        int relation, Progress_tracker* progress);

    // The relation whose signature the pattern is for dimensions dim_a and
    // dim_b, tested in the order equals, disjoint, touches, crosses,
    // contains, overlaps; 0 for none (within has no signature here).
    static int predicate_from_pattern(std::string_view pattern, int dim_a, int dim_b);
    // The pattern of the transposed matrix.
    static std::string transpose_pattern(std::string_view pattern);
    // "*" accepts any cell, "T" any but empty (-1), "F" only empty, a digit
    // only that dimension.
    static bool match_pattern(const int cells[9], std::string_view pattern);
    // What the matrix routines take: a segment as a polyline of it, an
    // envelope as its centre point, its diagonal or its polygon by its shape
    // at the tolerance; anything else as it is.
    static std::shared_ptr<const Geometry> prepare_for_relate(
        const std::shared_ptr<const Geometry>& geometry, double tolerance);
};

} // namespace Vexa_runtimecore::Geometry
