#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point_impl.h"

#include "support/Reader_rounds.h"

#include <gtest/gtest.h>

namespace {

using namespace Vexa_runtimecore::Geometry;

// Eight readers ask one geometry for its envelope right after each change:
// each builds the stale cache outside the lock, one installs it, and every
// reader sees the bounds of the current vertices (and their finiteness,
// published with them). Edits happen between rounds, never during one (a
// geometry is edited by one thread at a time).
TEST(Multi_vertex_geometry_impl, concurrent_readers_build_the_envelope)
{
    Multi_point_impl mp;
    mp.add_attribute(Semantics::m);
    for (int i = 0; i < 2000; ++i) {
        mp.add_xy(i % 97, -(i % 89));
        mp.set_attribute(Semantics::m, i, 0, double(i));
    }
    const int wrong = run_reader_rounds(
        50, 8, [&](int r) { mp.set_xy(0, -r, 0); },
        [&](int t, int r) {
            Envelope_2D e;
            if (t % 2 == 0)
                mp.query_envelope_2D(e);
            else
                mp.query_loose_envelope_2D(e);
            const Envelope_1D m = mp.query_interval(Semantics::m, 0);
            Envelope whole;
            mp.query_envelope(whole);
            return e.xmin == -r && e.xmax == 96 && e.ymin == -88 && e.ymax == 0 && m.vmin == 0 && m.vmax == 1999
                && whole.query_interval(Semantics::m, 0).vmax == 1999 && !mp.has_non_finite_xy();
        });
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(mp.get_dirty_flags() & 0xC0u, 0u);
}

} // namespace
