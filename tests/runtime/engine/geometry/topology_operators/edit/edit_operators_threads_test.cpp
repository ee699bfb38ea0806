// Eight threads at once through the shared buffer, cut, multi-part and
// auto-complete operators on one shared polygon and one shared polyline:
// the operators keep no state and their cursors belong to one thread each,
// so every thread gets the answers one thread alone gets.
#include "geometry/topology_operators/auto_complete/Operator_auto_complete.h"
#include "geometry/topology_operators/buffer/Operator_buffer.h"
#include "geometry/topology_operators/cut/Operator_cut.h"
#include "geometry/topology_operators/multi_part/Operator_multi_part_to_single_part.h"

#include "geometry/model/Geometry.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "support/Random_shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace edit_operators_threads_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

template <typename T>
const T& get(Operator_type type)
{
    return static_cast<const T&>(*Operator_factory_local::get_instance()->get_operator(type));
}

// What one run produces, reduced to numbers that can be compared without touching the geometries
// again.
struct Answers
{
    double merged_buffer_area = 0;
    std::vector<double> cut_areas;
    int parts = 0;
    std::vector<double> face_areas;

    // The doubles are compared exactly, with no tolerance: the same steps on the same input must
    // give the same bits, and the areas must come in the same order.
    bool operator==(const Answers& o) const
    {
        return merged_buffer_area == o.merged_buffer_area && cut_areas == o.cut_areas && parts == o.parts
            && face_areas == o.face_areas;
    }
};

std::shared_ptr<Simple_geometry_cursor> cursor_of(const std::shared_ptr<Geometry>& g)
{
    return std::make_shared<Simple_geometry_cursor>(g);
}

// Each call makes cursors of its own, since reading moves a cursor on. The operators and the two
// geometries are all that the calls share.
Answers work(const std::shared_ptr<Geometry>& polygon, const std::shared_ptr<Geometry>& line)
{
    Answers a;
    const auto merged = get<Operator_buffer>(Operator_type::Buffer)
                            .execute(std::make_shared<Simple_geometry_cursor>(
                                         Simple_geometry_cursor::Geometry_vector { polygon, line }),
                                nullptr, { 2.0, 1.0 }, true, nullptr);
    // Merging gives one geometry, so a single read is enough.
    a.merged_buffer_area = merged->next()->calculate_area_2D();

    const auto parts = get<Operator_cut>(Operator_type::Cut).execute(false, *polygon, *line, nullptr, nullptr);
    while (const auto part = parts->next())
        a.cut_areas.push_back(part->calculate_area_2D());

    const auto singles = get<Operator_multi_part_to_single_part>(Operator_type::Multi_part_to_single_part)
                             .execute(cursor_of(line), nullptr, nullptr);
    while (singles->next())
        ++a.parts;

    const auto faces = get<Operator_auto_complete>(Operator_type::Auto_complete)
                           .execute(cursor_of(polygon), cursor_of(line), nullptr, nullptr);
    while (const auto face = faces->next())
        a.face_areas.push_back(face->calculate_area_2D());
    return a;
}

TEST(Edit_operators_threads, shared_inputs_give_every_thread_the_same_answers)
{
    Random_shapes random(79);
    const std::shared_ptr<Geometry> polygon = random.polygon_with_holes(Point_2D(50, 50), 40, 3, false);
    const std::shared_ptr<Geometry> line = random.polyline(Envelope_2D(0, 0, 100, 100), 3, 20, 25.0);
    // The answers of one thread, taken before any other thread starts, are the measure for the
    // rest.
    const Answers alone = work(polygon, line);
    // Empty lists would compare equal without showing anything, so the shapes have to give both
    // cut parts and faces.
    ASSERT_FALSE(alone.cut_areas.empty());
    ASSERT_FALSE(alone.face_areas.empty());
    // Sized before the threads start and never resized after, so each thread can write its own
    // element without a lock.
    std::vector<Answers> answers(8);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it. The rest is captured by
    // reference and outlives the threads, which are joined below.
    for (std::size_t t = 0; t < answers.size(); ++t)
        threads.emplace_back([&, t] {
            // Repeating the work makes the threads overlap for longer; the answers of the last
            // round are the ones kept.
            for (int round = 0; round < 3; ++round)
                answers[t] = work(polygon, line);
        });
    // The answers may be read only once the threads that write them have ended.
    for (std::thread& t : threads)
        t.join();
    for (const Answers& a : answers)
        EXPECT_TRUE(a == alone);
}

} // namespace edit_operators_threads_test
