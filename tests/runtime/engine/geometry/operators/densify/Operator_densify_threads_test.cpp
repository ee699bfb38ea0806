#include "geometry/operators/densify/Operator_densify.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;

// Lines, an arc and a Bezier in one path: every walk of the operator.
std::shared_ptr<Geometry> mixed_path()
{
    auto line = std::make_shared<Polyline>();
    auto& mp = static_cast<Multi_path_impl&>(*line->get_impl());
    Elliptic_arc arc;
    arc.construct_from_center_angles(5, 0.5, { 0, 0 }, 0, 3, 0.2);
    mp.add_segment(arc, true);
    Cubic_bezier bezier;
    bezier.set_start_xy(arc.get_end_xy().x, arc.get_end_xy().y);
    bezier.set_end_xy(-20, -5);
    bezier.set_control_points({ -30, 10 }, { 0, -30 });
    mp.add_segment(bezier, false);
    mp.line_to(40, -5);
    return line;
}

// One operator and one input geometry, shared by eight threads that each
// densify it through their own cursor: the same result everywhere.
TEST(Operator_densify_threads, one_operator_and_one_input_serve_every_thread)
{
    const auto op = Operator_densify::local();
    const std::shared_ptr<Geometry> input = mixed_path();
    const std::shared_ptr<Geometry> expected = op->execute(mixed_path(), 0.7, 0.05, 0.3, nullptr);
    std::vector<std::shared_ptr<Geometry>> results(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round)
                results[t] = Operator_densify::local()->execute(input, 0.7, 0.05, 0.3, nullptr);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_TRUE(result->equals(*expected));
    EXPECT_GT(expected->get_impl()->get_point_count(), 50);
}

} // namespace
