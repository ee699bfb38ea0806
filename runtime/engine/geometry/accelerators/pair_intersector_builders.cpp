/*
 * Prepares a search for pairs of segments or paths, one from each of two multipaths, whose
 * envelopes meet. Both public functions hand a fill function to the build template, which works
 * out the envelope the two sides share, offers the elements of a as red, then those of b as blue.
 * The fill functions drop elements outside the shared envelope, and the callbacks count the rest,
 * so that a side without elements yields null.
 */
#include "geometry/accelerators/pair_intersector_builders.h"

#include "geometry/accelerators/Envelope_pair_intersector.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Segment.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// The part of both loose envelopes grown by the tolerance that they share;
// empty when either is empty or they are apart.
Envelope_2D common_envelope(const Multi_path_impl& a, const Multi_path_impl& b, double tolerance)
{
    Envelope_2D ea;
    Envelope_2D eb;
    a.query_loose_envelope_2D(ea);
    b.query_loose_envelope_2D(eb);
    // With tolerance 1, if a ends at x = 10 and b starts at 10.5, the grown boxes share 9.5 to 11,
    // which still reaches the facing elements of both.
    for (Envelope_2D* e : { &ea, &eb })
        if (!e->is_empty())
            e->inflate(tolerance, tolerance);
    if (ea.is_empty() || eb.is_empty() || !ea.intersect(eb))
        return Envelope_2D();
    return ea;
}

template <typename Add>
void add_segments(const Multi_path_impl& multipath, const Envelope_2D& common, Add add)
{
    Multi_path_impl::Segment_iterator_impl segments(multipath);
    while (segments.next_path()) {
        while (const Segment* segment = segments.next_segment()) {
            Envelope_2D box;
            segment->query_envelope_2D(box);
            // The box is compared as it is, because the common envelope already includes the
            // tolerance. The element is a vertex index: segment 3 of a path starting at vertex 10
            // becomes 13.
            if (box.intersects(common))
                add(segments.get_path_first_vertex() + segments.get_segment_index(), box);
        }
    }
}

template <typename Add>
void add_paths(const Multi_path_impl& multipath, bool exterior_rings, const Envelope_2D& common, Add add)
{
    // The request for exterior rings has no effect on a polyline.
    const bool rings_only = exterior_rings && multipath.get_type() == Geometry_type::Polygon;
    for (int p = 0, count = multipath.get_path_count(); p < count; ++p) {
        // Written as a negation so that rings of zero or NaN area are skipped along with the
        // negative ones.
        if (rings_only && !(multipath.calculate_ring_area_2D(p) > 0.0))
            continue;
        Envelope_2D box;
        multipath.query_path_envelope_2D(p, box);
        if (box.intersects(common))
            add(p, box);
    }
}

// Fills both colours through fill(multipath, add) and hands the intersector
// out only when both sides got elements.
template <typename Fill>
std::unique_ptr<Envelope_pair_intersector> build(
    const Multi_path_impl& a, const Multi_path_impl& b, double tolerance, Fill fill)
{
    const Envelope_2D common = common_envelope(a, b, tolerance);
    auto intersector = std::make_unique<Envelope_pair_intersector>();
    intersector->start_red_construction();
    intersector->set_tolerance(tolerance);
    int red = 0;
    // The flag marks the red side, from which the path variant picks its ring option.
    fill(a, true, common, [&](int element, const Envelope_2D& box) {
        intersector->add_red_envelope(element, box);
        ++red;
    });
    intersector->end_red_construction();
    // Without red elements no pair is possible, so b is not scanned at all.
    if (red == 0)
        return nullptr;
    intersector->start_blue_construction();
    int blue = 0;
    fill(b, false, common, [&](int element, const Envelope_2D& box) {
        intersector->add_blue_envelope(element, box);
        ++blue;
    });
    intersector->end_blue_construction();
    // The move is required: a conditional expression does not move a local by itself, and a
    // unique_ptr cannot be copied.
    return blue == 0 ? nullptr : std::move(intersector);
}

} // namespace

std::unique_ptr<Envelope_pair_intersector> create_segment_pair_intersector(
    const Multi_path_impl& a, double tolerance, const Multi_path_impl& b)
{
    return build(a, b, tolerance, [](const Multi_path_impl& multipath, bool, const Envelope_2D& common, auto add) {
        add_segments(multipath, common, add);
    });
}

std::unique_ptr<Envelope_pair_intersector> create_path_pair_intersector(const Multi_path_impl& a,
    const Multi_path_impl& b, bool exterior_rings_of_a, bool exterior_rings_of_b, double tolerance)
{
    return build(a, b, tolerance, [&](const Multi_path_impl& multipath, bool red, const Envelope_2D& common, auto add) {
        add_paths(multipath, red ? exterior_rings_of_a : exterior_rings_of_b, common, add);
    });
}

} // namespace Vexa_runtimecore::Geometry
