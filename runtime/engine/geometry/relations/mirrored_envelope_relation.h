#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/Relational_operations.h"
#include "geometry/relations/envelope_relations.h"
#include "geometry/topology/calculate_tolerance.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace Vexa_runtimecore::Geometry {

// The envelope copy on a multipath's handle, when it is current: a public
// polyline or polygon, whose implementation need not be read at all. Both
// classes are final, so the dynamic type's own type_info object recognises
// them without a virtual call (an implementation object, of the same
// geometry type, is of another class). A type_info duplicated across shared
// objects merely sends the pair to the general read. A mirrored envelope is
// finite, normalised and of a non-empty geometry.
inline const Envelope_2D* mirrored_envelope(const Geometry& g)
{
    const std::type_info* type = &typeid(g);
    return type == &typeid(Polygon) || type == &typeid(Polyline)
        ? static_cast<const Multi_path&>(g).get_mirrored_envelope_2D()
        : nullptr;
}

// What the two copies answer with the envelopes grown by `growth`: 1 or 0,
// or -1 when they do not decide the relation.
template <int relation>
inline int answer_with_growth(const Envelope_2D& ea, const Envelope_2D& eb, double growth)
{
    if constexpr (relation == Relation::contains || relation == Relation::within || relation == Relation::equals) {
        // Holding the other's envelope implies meeting it: the apart test
        // that relate_predicate runs first can only answer 0 where these do,
        // except on a rounding edge, which the general call settles.
        if constexpr (relation != Relation::within)
            if (!grown_envelope_contains(grown_normalized_envelope(ea, growth), eb))
                return 0;
        if constexpr (relation != Relation::contains)
            if (!grown_envelope_contains(grown_normalized_envelope(eb, growth), ea))
                return 0;
    } else {
        if (envelope_apart_from_grown(ea, grown_normalized_envelope(eb, growth)))
            return relation == Relation::disjoint ? 1 : 0;
    }
    return -1;
}

// What the envelope copies on both handles alone answer for one relation
// known at compile time, with the spatial reference's tolerance (0 for
// none): 1 or 0, or -1 when they do not decide it, or when either handle
// has no current copy or the tolerance is not a plain t >= 0.
// Most pairs of small geometries scattered over a map are decided here, so
// the operators inline it: the relation's own tests alone, with no call and
// no dispatch on the relation code. Every answer other than -1 is the one
// relate_predicate gives; on -1 the caller asks relate_predicate, which
// repeats the full envelope rule (so a pair that sits on the rounding edge
// of a shortened test below still gets that rule's answer).
//
// The tolerance grows with the magnitude of the pair's extent, and every
// term of that extent's sum is at most the larger reach of the two copies:
// (4 reach + 1) times the numeric factor, raised a little above the
// roundings of the sum, bounds the numeric term. A pair that is decided
// even with the envelopes grown by that bound (or by the reference's
// tolerance, when larger) is decided alike by the tolerance itself, which
// only the pairs near the edge then compute; with a NaN bound (a NaN
// reference tolerance) the tolerance itself is all that is tested.
constexpr double reach_tolerance_factor = tolerance_rule::numeric_factor * 1.001;

template <int relation>
inline int answer_by_mirrored_envelopes(const Geometry& a, const Geometry& b, double reference_tolerance)
{
    const Envelope_2D* ea = mirrored_envelope(a);
    if (!ea)
        return -1;
    const Envelope_2D* eb = mirrored_envelope(b);
    if (!eb)
        return -1;
    const double reach = std::max(
        static_cast<const Multi_path&>(a).get_mirrored_reach(), static_cast<const Multi_path&>(b).get_mirrored_reach());
    const double most = tolerance_rule::pick((4.0 * reach + 1.0) * reach_tolerance_factor, reference_tolerance, false);
    if (most >= 0.0)
        if (const int known = answer_with_growth<relation>(*ea, *eb, most); known != -1)
            return known;
    Envelope_2D extent;
    extent.xmin = std::min(ea->xmin, eb->xmin);
    extent.ymin = std::min(ea->ymin, eb->ymin);
    extent.xmax = std::max(ea->xmax, eb->xmax);
    extent.ymax = std::max(ea->ymax, eb->ymax);
    const double tolerance = calculate_tolerance(reference_tolerance, extent, false);
    if (!(tolerance >= 0.0))
        return -1;
    return answer_with_growth<relation>(*ea, *eb, tolerance);
}

// The same with a spatial reference, whose tolerance takes a call: out of
// line, so that the common call without one needs no saved registers.
template <int relation>
[[gnu::noinline]] bool relate_predicate_with_reference(
    const Geometry& a, const Geometry& b, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress)
{
    const int known
        = answer_by_mirrored_envelopes<relation>(a, b, tolerance_rule::reference_term(*sr, Semantics::position));
    return known != -1 ? known == 1 : Relational_operations::relate_predicate(a, b, sr, relation, progress);
}

// Relational_operations::relate_predicate for a relation known at compile
// time, with the pairs that the envelope copies decide answered inline.
template <int relation>
inline bool relate_predicate_of(
    const Geometry& a, const Geometry& b, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress)
{
    if (sr)
        return relate_predicate_with_reference<relation>(a, b, sr, progress);
    const int known = answer_by_mirrored_envelopes<relation>(a, b, 0.0);
    return known != -1 ? known == 1 : Relational_operations::relate_predicate(a, b, sr, relation, progress);
}

} // namespace Vexa_runtimecore::Geometry
