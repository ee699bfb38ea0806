// Relations of one shared pair of polygons asked by several threads right
// after each change: the envelope copy on each handle is filled by whichever
// reader builds the envelope first, while the others read it.
#include "geometry/base/Envelope_2D.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/Relational_operations.h"

#include "geometry/support/multi_path_of.h"
#include "support/Reader_rounds.h"

#include <gtest/gtest.h>

namespace {

using namespace Vexa_runtimecore::Geometry;
using Testing::multi_path_of;

// Eight readers ask whether a holds b, or lies apart from it, or for b's
// envelope, one after another in turns of their own. Before each round b
// moves inside a or far outside it, so its cached envelope, and the copy
// the relations read first, go stale every time.
TEST(Relational_operations, concurrent_readers_see_each_moved_operand)
{
    const auto a = multi_path_of<Polygon>({ { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } } });
    const auto b = multi_path_of<Polygon>({ { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } } });
    const auto place = [&](int r) {
        const double x = r % 2 == 0 ? 10 + r % 50 : 500 + r;
        const double y = r % 2 == 0 ? 20 + r % 30 : -300 - r;
        b->set_xy(0, x, y);
        b->set_xy(1, x, y + 5);
        b->set_xy(2, x + 5, y + 5);
        b->set_xy(3, x + 5, y);
    };
    const int wrong = run_reader_rounds(200, 8, place, [&](int t, int r) {
        const bool inside = r % 2 == 0;
        bool right = true;
        for (int k = 0; k < 3; ++k) {
            switch ((t + k) % 3) {
            case 0: {
                Envelope_2D e;
                b->query_envelope_2D(e);
                right = right && (e.xmax - e.xmin == 5) && ((e.xmin < 100) == inside);
                break;
            }
            case 1:
                right = right
                    && Relational_operations::relate_predicate(*a, *b, nullptr, Relation::contains, nullptr) == inside;
                break;
            default:
                right = right
                    && Relational_operations::relate_predicate(*a, *b, nullptr, Relation::disjoint, nullptr) == !inside;
            }
        }
        return right;
    });
    EXPECT_EQ(wrong, 0);
}

} // namespace
