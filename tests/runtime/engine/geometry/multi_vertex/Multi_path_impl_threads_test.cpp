#include "geometry/base/Envelope_2D.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"

#include "support/Reader_rounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;

// An exterior square, a square hole, a ring closed by a Bezier over the top
// (exterior) and one closed by a half-circle arc (a hole): straight and
// curved lengths, areas and envelopes, and both ring orientations.
void add_rings(Multi_path_impl& mp)
{
    mp.start_path(0, 0);
    mp.line_to(0, 100);
    mp.line_to(100, 100);
    mp.line_to(100, 0);
    mp.start_path(10, 10);
    mp.line_to(20, 10);
    mp.line_to(20, 20);
    mp.line_to(10, 20);
    Cubic_bezier bezier;
    bezier.set_start_xy(60, 60);
    bezier.set_end_xy(80, 60);
    bezier.set_control_points({ 65, 80 }, { 75, 80 });
    mp.add_segment(bezier, true);
    Elliptic_arc arc;
    arc.construct_three_point({ 51, 50 }, { 49, 50 }, { 50, 51 });
    mp.add_segment(arc, true);
}

// What the readers must see, measured by one thread on a copy.
struct Measures
{
    double length = 0;
    double area = 0;
    std::vector<double> ring_areas;
    int exterior_rings = 0;
    Envelope_2D envelope;
    Envelope_2D loose_envelope;
    Envelope_2D curved_path_envelope;

    static Measures of(const Multi_path_impl& mp)
    {
        Measures m;
        m.length = mp.calculate_length_2D();
        m.area = mp.calculate_area_2D();
        for (int p = 0; p < mp.get_path_count(); ++p)
            m.ring_areas.push_back(mp.calculate_ring_area_2D(p));
        m.exterior_rings = mp.get_exterior_ring_count();
        mp.query_envelope_2D(m.envelope);
        mp.query_loose_envelope_2D(m.loose_envelope);
        mp.query_path_envelope_2D(2, m.curved_path_envelope);
        return m;
    }
};

// Eight readers ask one multipath for its cached measures right after each
// change, each starting at another query, so the length, the ring areas, the
// ring flags and both envelopes are built by several threads at once; one
// reader copies the geometry meanwhile. Edits happen between rounds, never
// during one (a geometry is edited by one thread at a time).
TEST(Multi_path_impl, concurrent_readers_build_the_cached_measures)
{
    Multi_path_impl mp(true);
    add_rings(mp);
    constexpr int readers = 8;
    Measures expected;
    const auto edit = [&](int r) {
        mp.set_xy(2, 100 + r, 100 + r % 3); // every cache goes stale
        Multi_path_impl reference(true);
        mp.copy_to(reference);
        expected = Measures::of(reference);
    };
    const auto read = [&](int t, int) {
        Measures seen;
        Multi_path_impl copy(true);
        const std::vector<std::function<void()>> queries {
            [&] { seen.length = mp.calculate_length_2D(); },
            [&] { seen.area = mp.calculate_area_2D(); },
            [&] {
                for (int p = 0; p < mp.get_path_count(); ++p)
                    seen.ring_areas.push_back(mp.calculate_ring_area_2D(p));
            },
            [&] { seen.exterior_rings = mp.get_exterior_ring_count(); },
            [&] { mp.query_envelope_2D(seen.envelope); },
            [&] { mp.query_loose_envelope_2D(seen.loose_envelope); },
            [&] { mp.query_path_envelope_2D(2, seen.curved_path_envelope); },
            [&] {
                if (t == readers - 1)
                    mp.copy_to(copy);
            },
        };
        for (std::size_t q = 0; q < queries.size(); ++q)
            queries[(q + std::size_t(t)) % queries.size()]();
        const bool same = seen.length == expected.length && seen.area == expected.area
            && seen.ring_areas == expected.ring_areas && seen.exterior_rings == expected.exterior_rings
            && seen.envelope.equals(expected.envelope) && seen.loose_envelope.equals(expected.loose_envelope)
            && seen.curved_path_envelope.equals(expected.curved_path_envelope);
        return same && (t != readers - 1 || (copy.equals(mp) && copy.calculate_area_2D() == expected.area));
    };
    EXPECT_EQ(run_reader_rounds(40, readers, edit, read), 0);
    EXPECT_EQ(expected.exterior_rings, 2);
    EXPECT_EQ(expected.ring_areas.size(), 4u);
    EXPECT_LT(expected.ring_areas[3], 0.0) << "the arc ring is a hole";
}

} // namespace
