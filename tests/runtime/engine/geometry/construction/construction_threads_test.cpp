// Eight threads at once on one shared polygon and one shared polyline:
// buffers, hulls, offsets and the planar and OGC simplicity tests only read
// their input and keep no state between calls, so every thread gets the
// answer one thread alone gets.
#include "geometry/construction/buffer/Bufferer.h"
#include "geometry/construction/hull/convex_hull_of_vertices.h"
#include "geometry/construction/offset/offset_geometry.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/simplify/simplify_geometry.h"
#include "support/Random_shapes.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace construction_threads_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

// One thread's results, kept as plain numbers so that whole runs can be compared after the
// geometries are gone.
struct Answers
{
    double buffer_area = 0;
    double hull_area = 0;
    double offset_length = 0;
    int planar = -1;
    int ogc = -1;

    // Exact equality on the doubles, with no tolerance: a difference in the last bit counts as a
    // mismatch, and so does a NaN, even against itself.
    bool operator==(const Answers& o) const
    {
        return buffer_area == o.buffer_area && hull_area == o.hull_area && offset_length == o.offset_length
            && planar == o.planar && ogc == o.ogc;
    }
};

Answers work(const std::shared_ptr<Geometry>& polygon, const std::shared_ptr<Geometry>& line)
{
    Answers a;
    // With no deviation given (NaN), the 32 vertices to a circle set the chord error: 3 * (1 -
    // cos(pi / 32)), about 0.014.
    a.buffer_area = Bufferer::Buffer(polygon, nullptr, 32, nullptr, 3.0, std::numeric_limits<double>::quiet_NaN())
                        ->calculate_area_2D();
    a.hull_area = convex_hull_of_vertices(*line)->calculate_area_2D();
    a.offset_length = offset_geometry(line, 0, nullptr, 1.0, 2.0, 0.01)->calculate_length_2D();
    a.planar = is_simple_planar(*polygon, nullptr, false, nullptr, nullptr);
    a.ogc = is_simple_OGC(*line, nullptr, false, nullptr, nullptr);
    return a;
}

TEST(Construction_threads, shared_inputs_give_every_thread_the_same_answers)
{
    Random_shapes random(9);
    const std::shared_ptr<Geometry> polygon = random.polygon_with_holes(Point_2D(0, 0), 50, 3, false);
    const std::shared_ptr<Geometry> line = random.polyline(Envelope_2D(0, 0, 100, 100), 2, 40, 10.0);
    // The reference is taken before any thread starts, on the very objects the threads then share.
    const Answers alone = work(polygon, line);
    // Sized up front, so the vector never reallocates while threads write, each to its own
    // element.
    std::vector<Answers> answers(8);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it while the threads run.
    for (std::size_t t = 0; t < answers.size(); ++t)
        threads.emplace_back([&, t] {
            // Each round overwrites the last, so only the third answer is compared.
            for (int round = 0; round < 3; ++round)
                answers[t] = work(polygon, line);
        });
    // Joining comes before the answers are read, and a thread still joinable when destroyed would
    // end the program.
    for (std::thread& t : threads)
        t.join();
    for (const Answers& a : answers)
        EXPECT_TRUE(a == alone);
}

} // namespace construction_threads_test
