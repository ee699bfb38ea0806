/*
 * Answers whether two geometries satisfy a named relation or a nine-cell DE-9IM pattern. A pattern
 * is checked first; if it spells a relation that has a code, it joins the predicate path,
 * otherwise both operands are reshaped and go to the matrix builder. The predicate path tries the
 * envelopes before anything else, and only a pair they leave open reaches an evaluator chosen by
 * the two types. One tolerance, derived from the union of both envelopes, serves the envelope
 * tests and the exact work alike. Exchanging the operands also means flipping the relation or
 * transposing the pattern.
 */
#include "geometry/relations/Relational_operations.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/relations/Relate_matrix_builder.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/envelope_relations.h"
#include "geometry/relations/mirrored_envelope_relation.h"
#include "geometry/relations/predicate_evaluators.h"
#include "geometry/segments/Segment.h"
#include "geometry/topology/calculate_tolerance.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Vexa_runtimecore::Geometry {

namespace {

// The matrix path's tolerance. It is taken from the operands as the caller gave them, so that the
// reshaping of both and the builder work with one and the same value.
double relation_tolerance(const std::shared_ptr<Spatial_reference>& sr, const Geometry& a, const Geometry& b)
{
    Envelope_2D extent;
    extent.assign_normalized(envelope_2D_of(a));
    extent.merge(envelope_2D_of(b));
    return calculate_tolerance(sr, extent, false);
}

// The union of two normalised envelopes.
Envelope_2D union_of_normalized(const Envelope_2D& a, const Envelope_2D& b)
{
    Envelope_2D extent;
    extent.xmin = std::min(a.xmin, b.xmin);
    extent.ymin = std::min(a.ymin, b.ymin);
    extent.xmax = std::max(a.xmax, b.xmax);
    extent.ymax = std::max(a.ymax, b.ymax);
    return extent;
}

// The union of two envelopes as assign_normalized and merge give it, with
// the common case of two normalised ones inline.
Envelope_2D union_of(const Envelope_2D& a, const Envelope_2D& b)
{
    // A NaN makes its comparison false, so an envelope holding one takes the general route below,
    // just as an inverted or empty one does.
    if (a.xmin <= a.xmax && a.ymin <= a.ymax && b.xmin <= b.xmax && b.ymin <= b.ymax)
        return union_of_normalized(a, b);
    Envelope_2D extent;
    extent.assign_normalized(a);
    extent.merge(b);
    return extent;
}

bool finite(const Point_2D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// What the entry points read of an operand first, each once: a relation
// that the envelopes decide is little more than these reads.
struct Operand
{
    // A type value that also carries the Geometry_kind bits, which is why it can be masked as well
    // as compared.
    int type;
    // For multi-vertex geometries this means a point count of zero, not an empty envelope.
    bool empty;
    Envelope_2D envelope;
};

// The sorts and sweeps behind the relations order coordinates; a NaN or an
// infinity there has no place in any order, and is refused before any work.
// An empty point is NaN by definition and keeps the rules of empty
// geometries. A multi-vertex geometry knows the answer from the walk that
// built its envelope, so no vertex is read.
Operand read_operand(const Geometry& g)
{
    Operand operand;
    operand.type = g.get_type();
    bool ok = true;
    // The kind is a bit test, so one branch covers every multi-vertex type; the exact types are
    // compared only in the other branch.
    if ((operand.type & Geometry_kind::multi_vertex) != 0) {
        const Multi_vertex_geometry_impl& impl = *g.get_impl();
        ok = !impl.has_non_finite_xy();
        operand.empty = impl.get_point_count() == 0;
        impl.query_envelope_2D(operand.envelope);
    } else {
        operand.empty = g.is_empty();
        g.query_envelope_2D(operand.envelope);
        if (operand.type == Geometry_type::Point) {
            // Emptiness is tested first: the NaN coordinates of an empty point would otherwise
            // fail the finite test and throw.
            ok = operand.empty || finite(static_cast<const Point&>(g).get_xy());
        } else if (operand.type == Geometry_type::Envelope) {
            const Envelope_2D& e = operand.envelope;
            // Two corners are enough, because between them they hold all four bounds. An empty
            // envelope is let through before its bounds are looked at.
            ok = e.is_empty() || (finite({ e.xmin, e.ymin }) && finite({ e.xmax, e.ymax }));
        } else if ((operand.type & Geometry_kind::segment) != 0) {
            const auto& segment = static_cast<const Segment&>(g);
            // Only the two end points are tested here.
            ok = finite(segment.get_start_xy()) && finite(segment.get_end_xy());
        }
    }
    // Every branch reports through the one flag, so a bad coordinate throws the same error
    // whatever the type.
    if (!ok)
        throw_invalid_argument("non-finite coordinate");
    return operand;
}

// The operands read without a call into the caches when both are
// non-empty multi-vertex geometries whose envelopes are current, normalised
// and known finite: what read_operand would give, at a fraction of its cost
// for the many pairs that the envelopes decide. False leaves the full read
// to read_operand.
bool read_current_operands(const Geometry& a, const Geometry& b, Operand& oa, Operand& ob)
{
    // The types are written even when the function then returns false, and an envelope may be too.
    // After false, the caller must overwrite both operands and use nothing left in them.
    oa.type = a.get_type();
    ob.type = b.get_type();
    // The AND of both types with the mask is non-zero only when the two share the multi-vertex
    // bit; a polygon with a point fails here.
    if ((oa.type & ob.type & Geometry_kind::multi_vertex) == 0)
        return false;
    const Multi_vertex_geometry_impl& ia = *a.get_impl();
    const Multi_vertex_geometry_impl& ib = *b.get_impl();
    // The point counts come first, so an empty geometry is left to the full read. The second
    // envelope is read only if the first one was available.
    if (ia.get_point_count() == 0 || ib.get_point_count() == 0 || !ia.read_current_finite_envelope_2D(oa.envelope)
        || !ib.read_current_finite_envelope_2D(ob.envelope))
        return false;
    const auto normalised = [](const Envelope_2D& e) { return e.xmin <= e.xmax && e.ymin <= e.ymax; };
    oa.empty = false;
    ob.empty = false;
    return normalised(oa.envelope) && normalised(ob.envelope);
}

// Guards the code further on, which indexes nine characters without looking at the length.
// Lower-case letters and digits above 2 are refused, not read as "*".
void check_pattern(std::string_view pattern)
{
    if (pattern.size() != 9)
        throw_invalid_call();
    for (const char c : pattern)
        if (c != '*' && c != 'T' && c != 'F' && c != '0' && c != '1' && c != '2')
            throw_invalid_call();
}

bool is_segment(const Geometry& g)
{
    return (g.get_type() & Geometry_kind::segment) != 0;
}

// Neither relate_matrix nor evaluate ranks a segment type, and both answer false for one, so a
// segment has to be wrapped in a polyline first. The polyline takes over the segment's vertex
// description.
std::shared_ptr<const Geometry> segment_as_polyline(const Geometry& segment)
{
    auto polyline = std::make_shared<Polyline>(segment.get_description());
    static_cast<Multi_path_impl*>(polyline->get_impl())->add_segment(static_cast<const Segment&>(segment), true);
    return polyline;
}

// The caller's geometry, shared without being owned.
std::shared_ptr<const Geometry> unowned(const Geometry& g)
{
    // The aliasing constructor with an empty owner gives a non-null pointer that has no reference
    // count and deletes nothing. The geometry must outlive every copy of it; in relate the copies
    // end with the call.
    return std::shared_ptr<const Geometry>(std::shared_ptr<void>(), &g);
}

// An unchecked downcast: call it only once get_type has established the type, as the switches
// below do.
template <typename T>
const T& as(const Geometry& g)
{
    return static_cast<const T&>(g);
}

// Picks the matrix builder's entry point for a prepared pair. Envelopes and segments must already
// have been replaced by prepare_for_relate, since they have no rank here and would simply answer
// false.
bool relate_matrix(
    const Geometry& a, const Geometry& b, std::string_view pattern, Progress_tracker* progress, double tolerance)
{
    using B = Relate_matrix_builder;
    const int ta = a.get_type();
    const int tb = b.get_type();
    // A row of the table below the diagonal: the pair the other way round,
    // matched against the transposed pattern.
    const auto rank = [](int type) {
        switch (type) {
        case Geometry_type::Polygon:
            return 0;
        case Geometry_type::Polyline:
            return 1;
        case Geometry_type::Multi_point:
            return 2;
        case Geometry_type::Point:
            return 3;
        default:
            return -1;
        }
    };
    if (rank(ta) < 0 || rank(tb) < 0)
        return false;
    // Recurses at most once: after the exchange the first rank is the lower one. The pattern is
    // transposed together with the operands, or its rows would describe the wrong geometry.
    if (rank(ta) > rank(tb))
        return relate_matrix(b, a, Relational_operations::transpose_pattern(pattern), progress, tolerance);
    // From here on the first rank is not above the second, so the inner defaults can only mean a
    // Point as second operand.
    switch (ta) {
    case Geometry_type::Polygon:
        switch (tb) {
        case Geometry_type::Polygon:
            return B::relate_polygon_polygon(as<Polygon>(a), as<Polygon>(b), pattern, progress, tolerance);
        case Geometry_type::Polyline:
            return B::relate_polygon_polyline(as<Polygon>(a), as<Multi_path>(b), pattern, progress, tolerance);
        case Geometry_type::Multi_point:
            return B::relate_polygon_multipoint(as<Polygon>(a), as<Multi_point>(b), pattern, progress, tolerance);
        default:
            return B::relate_polygon_point(as<Polygon>(a), as<Point>(b), pattern, tolerance);
        }
    case Geometry_type::Polyline:
        switch (tb) {
        case Geometry_type::Polyline:
            return B::relate_polyline_polyline(as<Multi_path>(a), as<Multi_path>(b), pattern, progress, tolerance);
        case Geometry_type::Multi_point:
            return B::relate_polyline_multipoint(as<Multi_path>(a), as<Multi_point>(b), pattern, progress, tolerance);
        default:
            return B::relate_polyline_point(as<Multi_path>(a), as<Point>(b), pattern, tolerance);
        }
    case Geometry_type::Multi_point:
        if (tb == Geometry_type::Multi_point)
            return B::relate_multipoint_multipoint(
                as<Multi_point>(a), as<Multi_point>(b), pattern, progress, tolerance);
        return B::relate_multipoint_point(as<Multi_point>(a), as<Point>(b), pattern, tolerance);
    // The first operand is a Point, and as no type ranks after it the second must be one too.
    default:
        return B::relate_point_point(as<Point>(a), as<Point>(b), pattern, tolerance);
    }
}

// The evaluator of the pair, the higher-dimension or non-envelope geometry
// first (the caller has flipped the relation to match).
bool evaluate(const Geometry& a, const Geometry& b, int relation, Progress_tracker* progress, double tolerance)
{
    const int ta = a.get_type();
    const int tb = b.get_type();
    // Unlike the ranking in relate_matrix, this one includes Envelope, and puts it last.
    const auto rank = [](int type) {
        switch (type) {
        case Geometry_type::Polygon:
            return 0;
        case Geometry_type::Polyline:
            return 1;
        case Geometry_type::Multi_point:
            return 2;
        case Geometry_type::Point:
            return 3;
        case Geometry_type::Envelope:
            return 4;
        default:
            return -1;
        }
    };
    if (rank(ta) < 0 || rank(tb) < 0)
        return false;
    // Reorders the operands only and leaves the relation alone. The condition has to agree with
    // the flip in evaluate_pair: for a multipoint (rank 2) against a polyline (rank 1) both
    // exchange, for a polyline against an envelope neither does. If just one of them changed,
    // contains would be answered as within.
    const bool swap = tb != Geometry_type::Envelope && (ta == Geometry_type::Envelope || rank(ta) > rank(tb));
    const Geometry& first = swap ? b : a;
    const Geometry& second = swap ? a : b;
    const int t1 = first.get_type();
    const int t2 = second.get_type();
    switch (t1) {
    case Geometry_type::Polygon: {
        const auto& polygon = as<Polygon>(first);
        switch (t2) {
        case Geometry_type::Polygon:
            return evaluate_polygon_polygon(polygon, as<Polygon>(second), relation, progress, tolerance);
        case Geometry_type::Polyline:
            return evaluate_polygon_polyline(polygon, as<Multi_path>(second), relation, progress, tolerance);
        case Geometry_type::Multi_point:
            return evaluate_polygon_multipoint(polygon, as<Multi_point>(second), relation, progress, tolerance);
        case Geometry_type::Point:
            return evaluate_polygon_point(polygon, as<Point>(second), relation, progress, tolerance);
        default:
            return evaluate_polygon_envelope(polygon, as<Envelope>(second), relation, progress, tolerance);
        }
    }
    case Geometry_type::Polyline: {
        const auto& polyline = as<Multi_path>(first);
        switch (t2) {
        case Geometry_type::Polyline:
            return evaluate_polyline_polyline(polyline, as<Multi_path>(second), relation, progress, tolerance);
        case Geometry_type::Multi_point:
            return evaluate_polyline_multipoint(polyline, as<Multi_point>(second), relation, progress, tolerance);
        case Geometry_type::Point:
            return evaluate_polyline_point(polyline, as<Point>(second), relation, progress, tolerance);
        default:
            return evaluate_polyline_envelope(polyline, as<Envelope>(second), relation, progress, tolerance);
        }
    }
    case Geometry_type::Multi_point: {
        const auto& points = as<Multi_point>(first);
        switch (t2) {
        case Geometry_type::Multi_point:
            return evaluate_multipoint_multipoint(points, as<Multi_point>(second), relation, progress, tolerance);
        case Geometry_type::Point:
            return evaluate_multipoint_point(points, as<Point>(second), relation, progress, tolerance);
        case Geometry_type::Envelope:
            return evaluate_multipoint_envelope(points, as<Envelope>(second), relation, progress, tolerance);
        default:
            return false;
        }
    }
    // A Point or an Envelope in first place pairs only with another of these two, and
    // relate_predicate_read hands such pairs to their own evaluators before coming here.
    default:
        return false;
    }
}

// What the envelopes alone answer: 1 or 0, or -1 when the relation is still
// open. What contains another holds its envelope (within the tolerance):
// the cheapest test of all, and the one that most pairs fail. Two envelopes
// known normalised, with t >= 0 (the copies on handles), are grown without
// the normalising steps.
template <bool known_normalized>
int answer_by_envelopes(const Envelope_2D& ea, const Envelope_2D& eb, double tolerance, int relation)
{
    // The choice is made at compile time, so the branch for normalised envelopes carries no extra
    // test at run time.
    const auto grow = [](const Envelope_2D& e, double t) {
        if constexpr (known_normalized)
            return grown_normalized_envelope(e, t);
        else
            return inflated_envelope(e, t);
    };
    // Growing one side is enough to allow for the tolerance. If a ends at x = 10 and b starts at
    // 10.5, a tolerance of 0.1 moves b's edge to 10.4 and the two stay apart: disjoint gives 1,
    // any other relation 0.
    if (envelope_apart_from_grown(ea, grow(eb, tolerance)))
        return relation == Relation::disjoint ? 1 : 0;
    // A failure proves the relation false, while success proves nothing yet. With a reaching to 10
    // and a tolerance of 0.1, b may reach 10.05 but not 10.2. Equals has to pass this test and the
    // mirrored one below.
    if ((relation == Relation::contains || relation == Relation::equals)
        && !grown_envelope_contains(grow(ea, tolerance), eb))
        return 0;
    if ((relation == Relation::within || relation == Relation::equals)
        && !grown_envelope_contains(grow(eb, tolerance), ea))
        return 0;
    // Envelopes that meet do not show that the shapes do, so disjoint stays open here as well,
    // along with touches, crosses and overlaps.
    return -1;
}

// A non-empty pair that the envelopes leave open: segments as polylines,
// and the higher-dimension or non-envelope geometry first.
bool evaluate_pair(const Geometry& a, const Geometry& b, int relation, Progress_tracker* progress, double tolerance)
{
    // These pointers own the temporary polylines and must live until evaluate returns, because
    // first and second may refer into them.
    const std::shared_ptr<const Geometry> line_a = is_segment(a) ? segment_as_polyline(a) : nullptr;
    const std::shared_ptr<const Geometry> line_b = is_segment(b) ? segment_as_polyline(b) : nullptr;
    const Geometry& first = line_a ? *line_a : a;
    const Geometry& second = line_b ? *line_b : b;
    // Tells whether evaluate will exchange the pair. Point against multipoint needs its own
    // clause, as both have dimension 0 and the dimension test cannot order them.
    bool flip;
    if (first.get_type() == Geometry_type::Envelope || second.get_type() == Geometry_type::Envelope)
        flip = first.get_type() != Geometry_type::Polygon && second.get_type() != Geometry_type::Envelope;
    else
        flip = first.get_dimension() < second.get_dimension()
            || (first.get_type() == Geometry_type::Point && second.get_type() == Geometry_type::Multi_point);
    return evaluate(first, second, flip ? flip_relation(relation) : relation, progress, tolerance);
}

// relate_predicate for any pair: the operands read in full, the envelope
// and point pairs handed to their own evaluators. The pairs decided by the
// envelope copies on handles pay for none of it.
bool relate_predicate_read(const Geometry& a, const Geometry& b, const std::shared_ptr<Spatial_reference>& sr,
    int relation, Progress_tracker* progress)
{
    Operand oa;
    Operand ob;
    // The quick read either fills both operands or counts for nothing; the full read then replaces
    // both and may throw on a non-finite coordinate.
    if (!read_current_operands(a, b, oa, ob)) {
        oa = read_operand(a);
        ob = read_operand(b);
    }
    const int ta = oa.type;
    const int tb = ob.type;
    const bool a_envelope = ta == Geometry_type::Envelope;
    const bool b_envelope = tb == Geometry_type::Envelope;
    const bool a_point = ta == Geometry_type::Point;
    const bool b_point = tb == Geometry_type::Point;
    // The four envelope and point pairs leave before the test for empty operands, so their
    // evaluators also decide the empty cases.
    if (a_envelope && b_envelope)
        return evaluate_envelope_envelope(as<Envelope>(a), as<Envelope>(b), sr, relation);
    // The evaluator takes the point first, so the operands change places and contains becomes
    // within.
    if (a_envelope && b_point)
        return evaluate_point_envelope(as<Point>(b), as<Envelope>(a), sr, flip_relation(relation));
    if (a_point && b_envelope)
        return evaluate_point_envelope(as<Point>(a), as<Envelope>(b), sr, relation);
    if (a_point && b_point)
        return evaluate_point_point(as<Point>(a), as<Point>(b), sr, relation);
    // With an empty operand only disjoint holds. Equals is therefore false here even when both are
    // empty.
    if (oa.empty || ob.empty)
        return relation == Relation::disjoint;
    const double tolerance = calculate_tolerance(sr, union_of(oa.envelope, ob.envelope), false);
    const int known = answer_by_envelopes<false>(oa.envelope, ob.envelope, tolerance, relation);
    return known != -1 ? known == 1 : evaluate_pair(a, b, relation, progress, tolerance);
}

} // namespace

// Runs in a fixed order: the pattern is validated, both operands are checked, a pattern with a
// relation code goes to relate_predicate, and only the rest pays for the matrix.
bool Relational_operations::relate(const Geometry& a, const Geometry& b, const std::shared_ptr<Spatial_reference>& sr,
    std::string_view pattern, Progress_tracker* progress)
{
    check_pattern(pattern);
    // The results are dropped; the two calls are made for the exception they throw on non-finite
    // coordinates, before any other work on the geometries.
    read_operand(a);
    read_operand(b);
    const int code = predicate_from_pattern(pattern, a.get_dimension(), b.get_dimension());
    if (code != 0)
        return relate_predicate(a, b, sr, code, progress);
    const double tolerance = relation_tolerance(sr, a, b);
    // The result is either the caller's geometry, unowned, or a newly made one that this pointer
    // keeps alive during the matrix work.
    const auto prepared_a = prepare_for_relate(unowned(a), tolerance);
    const auto prepared_b = prepare_for_relate(unowned(b), tolerance);
    return relate_matrix(*prepared_a, *prepared_b, pattern, progress, tolerance);
}

bool Relational_operations::relate_predicate(const Geometry& a, const Geometry& b,
    const std::shared_ptr<Spatial_reference>& sr, int relation, Progress_tracker* progress)
{
    // Polylines and polygons whose handles carry current envelope copies:
    // the many pairs that the envelopes decide read nothing else, and pay
    // little more than the tolerance.
    const Envelope_2D* ea = mirrored_envelope(a);
    // The second copy is looked up only when the first exists, as the short path needs both.
    const Envelope_2D* eb = ea ? mirrored_envelope(b) : nullptr;
    if (eb) {
        const double tolerance = calculate_tolerance(sr, union_of_normalized(*ea, *eb), false);
        // The quick growth requires a tolerance of at least zero. A negative one, or a NaN, which
        // fails the comparison, takes the normalising version.
        const int known = tolerance >= 0.0 ? answer_by_envelopes<true>(*ea, *eb, tolerance, relation)
                                           : answer_by_envelopes<false>(*ea, *eb, tolerance, relation);
        return known != -1 ? known == 1 : evaluate_pair(a, b, relation, progress, tolerance);
    }
    return relate_predicate_read(a, b, sr, relation, progress);
}

// Compares the text exactly and returns 0, which is no relation's code, when nothing fits. A
// pattern of the same meaning spelt differently, or "T*F**F***" for within, also gives 0 and is
// answered by the matrix. The dimensions matter because one pattern can name different relations,
// or none, for different pairs.
int Relational_operations::predicate_from_pattern(std::string_view pattern, int dim_a, int dim_b)
{
    if (pattern == "T*F**FFF*")
        return Relation::equals;
    if (pattern == "FF*FF****")
        return Relation::disjoint;
    // Two zero-dimensional operands have no boundaries to meet, so no pattern is read as touches
    // for them.
    if (!(dim_a == 0 && dim_b == 0)) {
        if (dim_a == 2 && dim_b == 2) {
            if (pattern == "F***T****")
                return Relation::touches;
        } else {
            if (pattern == "F**T*****")
                return Relation::touches;
            // The first interior meeting the second boundary is read as touches for two lines
            // only; for other dimensions this text falls through to 0.
            if (dim_a == 1 && dim_b == 1 && pattern == "FT*******")
                return Relation::touches;
            if (dim_b != 0 && pattern == "F***T****")
                return Relation::touches;
        }
    }
    // The seventh cell asks that part of the second interior lies outside the first geometry, for
    // instance a line that runs both inside and outside a polygon. With the lower dimension first
    // the pattern gets no code.
    if (dim_a > dim_b && pattern == "T*****T**")
        return Relation::crosses;
    // Two lines cross when their interiors share points only, hence dimension 0 instead of T.
    if (dim_a == 1 && dim_b == 1 && pattern == "0********")
        return Relation::crosses;
    if (pattern == "T*****FF*")
        return Relation::contains;
    // Lines must share a stretch of dimension 1 to overlap, since a shared point is a crossing;
    // for two areas or two point sets any common interior will do.
    if (dim_a == dim_b && pattern == (dim_a == 1 ? "1*T***T**" : "T*T***T**"))
        return Relation::overlaps;
    return 0;
}

// Exchanges the rows and columns of the matrix, so applying it twice gives the pattern back. The
// input must have nine characters, as its length is not checked here.
std::string Relational_operations::transpose_pattern(std::string_view pattern)
{
    // Entry i names the source cell for position i; 0, 4 and 8, the diagonal, stay in place. In
    // "FT*******" the T at 1 lands at 3, because order[3] is 1, which gives "F**T*****".
    static constexpr int order[9] = { 0, 3, 6, 1, 4, 7, 2, 5, 8 };
    std::string transposed(9, '*');
    for (int i = 0; i < 9; ++i)
        transposed[std::size_t(i)] = pattern[std::size_t(order[i])];
    return transposed;
}

// A cell holds -1 for an empty intersection, otherwise its dimension from 0 to 2. Cells that the
// pattern constrains must be settled before the call: the builder's marker -2 differs from -1 and
// would pass as T.
bool Relational_operations::match_pattern(const int cells[9], std::string_view pattern)
{
    for (int i = 0; i < 9; ++i) {
        const char wanted = pattern[std::size_t(i)];
        const int cell = cells[i];
        switch (wanted) {
        case '*':
            break;
        case 'T':
            if (cell == -1)
                return false;
            break;
        case 'F':
            if (cell != -1)
                return false;
            break;
        default:
            // A digit asks for exactly that dimension, not at least that: '1' becomes 1, and a
            // cell of 2 or -1 fails.
            if (cell != wanted - '0')
                return false;
        }
    }
    return true;
}

// Turns an operand into one of the four types relate_matrix ranks. Polygons, polylines,
// multipoints and points come back as the same pointer, without a copy.
std::shared_ptr<const Geometry> Relational_operations::prepare_for_relate(
    const std::shared_ptr<const Geometry>& geometry, double tolerance)
{
    if (is_segment(*geometry))
        return segment_as_polyline(*geometry);
    if (geometry->get_type() != Geometry_type::Envelope)
        return geometry;
    const Envelope_2D e = envelope_2D_of(*geometry);
    // The tolerance decides what the envelope counts as, so it must be the one the matrix is later
    // computed with. A box too small for it becomes its centre point and a thin one its diagonal,
    // which also lowers the dimension the pattern's cells are measured against.
    switch (classify_envelope(e, tolerance)) {
    case Envelope_shape::point_like: {
        const Point_2D c = e.get_center();
        return std::make_shared<Point>(c.x, c.y);
    }
    case Envelope_shape::line_like:
        return diagonal_polyline(e);
    case Envelope_shape::area_like:
        break;
    }
    return envelope_polygon(e);
}

} // namespace Vexa_runtimecore::Geometry
