#include "geometry/topology/crack_and_cluster.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/support/shape_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace crack_and_cluster_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

using Path = std::vector<Point_2D>;

// A progress holder whose owner counts the calls and may act on the shape.
struct Progress_probe
{
    int calls = 0;
    std::function<void(int)> on_call;
};

Progress_tracker tracker_of(const std::shared_ptr<Progress_probe>& probe)
{
    Progress_tracker tracker;
    tracker.owner = probe;
    tracker.callback = [](Progress_tracker* self) {
        auto& p = *static_cast<Progress_probe*>(self->owner.get());
        ++p.calls;
        if (p.on_call)
            p.on_call(p.calls);
    };
    return tracker;
}

// Each shape gets a far polyline of 12 points, so that the sweep cracks it
// (the brute force also reports progress at every vertex).
TEST(crack_and_cluster, cleans_a_shape_and_reports_progress_after_each_changing_pass)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> texts;
        bool changed;
        int progress_calls;
        std::vector<std::vector<Path>> expected;
    };
    const Case cases[] = {
        // Clean already: one pass (the crossing test is skipped on it), no
        // progress, nothing changed.
        { "clean", { "POLYGON ((0 0, 0 4, 4 4, 4 0, 0 0))", "LINESTRING (10 0, 12 2)" }, false, 0,
            { { { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 4, 0 } } }, { { { 10, 0 }, { 12, 2 } } } } },
        // Split on the first pass; the second finds no crossing.
        { "crossing", { "LINESTRING (0 0, 4 4)", "LINESTRING (0 4, 4 0)" }, true, 1,
            { { { { 0, 0 }, { 2, 2 }, { 4, 4 } } }, { { { 0, 4 }, { 2, 2 }, { 4, 0 } } } } },
        // Close vertices snap, the vertex left in the middle goes.
        { "snapped", { "LINESTRING (0 0, 5 0, 5.001 0, 10 0)", "MULTIPOINT ((20 20), (20.001 20))" }, true, 0,
            { { { { 0, 0 }, { 5.0005, 0 }, { 10, 0 } } }, { { { 20.0005, 20 }, { 20.0005, 20 } } } } },
        // With points the crossing test is never used: cracking runs until
        // it splits nothing. The line is split halfway to the point, which
        // the next pass snaps to the split vertex.
        { "point on a line", { "MULTIPOINT ((4 0.001))", "LINESTRING (0 0, 10 0)" }, true, 1,
            { { { { 4, 0.00075 } } }, { { { 0, 0 }, { 4, 0.00075 }, { 10, 0 } } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = std::make_shared<Edit_shape>();
        std::vector<int> geometries;
        for (const char* text : c.texts)
            geometries.push_back(add_wkt(*shape, text));
        add_wkt(*shape, "LINESTRING (100 100, 101 101, 102 100, 103 101, 104 100, 105 101, 106 100, 107 101, 108 100, "
                        "109 101, 110 100, 111 101)");
        auto probe = std::make_shared<Progress_probe>();
        Progress_tracker tracker = tracker_of(probe);
        EXPECT_EQ(crack_and_cluster(*shape, &tracker, 0.001), c.changed);
        EXPECT_EQ(probe->calls, c.progress_calls);
        for (std::size_t i = 0; i < geometries.size(); ++i) {
            const auto paths = paths_of(*shape, geometries[i]);
            ASSERT_EQ(paths.size(), c.expected[i].size()) << i;
            for (std::size_t p = 0; p < paths.size(); ++p) {
                ASSERT_EQ(paths[p].size(), c.expected[i][p].size()) << i;
                for (std::size_t k = 0; k < paths[p].size(); ++k) {
                    EXPECT_NEAR(paths[p][k].x, c.expected[i][p][k].x, 1e-9) << i << " " << k;
                    EXPECT_NEAR(paths[p][k].y, c.expected[i][p][k].y, 1e-9) << i << " " << k;
                }
            }
        }
        // Clean now.
        EXPECT_FALSE(crack_and_cluster(*shape, nullptr, 0.001));
    }
}

TEST(crack_and_cluster, the_iteration_cap_follows_the_point_count)
{
    for (const auto& [points, cap] : { std::pair { 0, 100 }, { 5, 225 }, { 20, 900 }, { 21, 1000 }, { 100000, 1000 } })
        EXPECT_EQ(crack_and_cluster_iteration_cap(points), cap) << points;
}

TEST(crack_and_cluster, a_shape_that_never_settles_ends_with_the_cap)
{
    // Every pass splits something, because the progress callback adds a new
    // crossing each time: 16 points give a cap of 26², so 677 passes run.
    // Large enough for the sweep, which reports no progress of its own.
    auto shape = std::make_shared<Edit_shape>();
    add_wkt(*shape, "LINESTRING (0 0, 5000 0)");
    add_wkt(*shape, "LINESTRING (1 -1, 1 1)");
    add_wkt(*shape, "LINESTRING (0 100, 1 101, 2 100, 3 101, 4 100, 5 101, 6 100, 7 101, 8 100, 9 101, 10 100, 11 101)");
    auto probe = std::make_shared<Progress_probe>();
    probe->on_call = [&](int call) {
        const std::string x = std::to_string(1 + call);
        add_wkt(*shape, ("LINESTRING (" + x + " -1, " + x + " 1)").c_str());
    };
    Progress_tracker tracker = tracker_of(probe);
    try {
        crack_and_cluster(*shape, &tracker, 0.001);
        ADD_FAILURE() << "nothing thrown";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.message(), "crack_and_cluster_iteration_exceeded");
    }
    EXPECT_EQ(probe->calls, 677);
}

TEST(crack_and_cluster, a_throwing_progress_callback_leaves_the_shape_as_cracked)
{
    // Large enough for the sweep, which swaps x and y while it runs.
    auto shape = std::make_shared<Edit_shape>();
    const int a = add_wkt(*shape, "LINESTRING (0 0, 4 4)");
    add_wkt(*shape, "LINESTRING (0 4, 4 0)");
    add_wkt(*shape, "LINESTRING (10 0, 11 1, 12 0, 13 1, 14 0, 15 1, 16 0, 17 1, 18 0, 19 1, 20 0, 21 1)");
    Progress_tracker tracker;
    tracker.callback = [](Progress_tracker*) { throw std::runtime_error("stop"); };
    EXPECT_THROW(crack_and_cluster(*shape, &tracker, 0.001), std::runtime_error);
    EXPECT_EQ(paths_of(*shape, a), (std::vector<Path> { { { 0, 0 }, { 2, 2 }, { 4, 4 } } }));
}

} // namespace crack_and_cluster_test
