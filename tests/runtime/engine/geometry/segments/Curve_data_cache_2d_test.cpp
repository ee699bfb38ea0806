#include "geometry/base/vertex_semantics.h"
#include "geometry/segments/Curve_data_cache_2d.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include "common/threads/process_counters.h"

#include <gtest/gtest.h>

#include <memory>

namespace Curve_data_cache_2d_test {

using namespace Vexa_runtimecore::Geometry;

// The cache is process-wide, and the cases before one in the same process
// leave entries in it. With no live curve a trim empties it, so adding keys
// no case uses until the size drops leaves exactly the last of them: each
// case starts from that one entry, in any order and any process.
void trim_to_one_entry(Curve_data_cache_2d& cache)
{
    ASSERT_EQ(Vexa_runtimecore::Common::live_curve_count.load(), 0);
    static int next_key = 0;
    for (;;) {
        const std::size_t before = cache.size();
        std::shared_ptr<void> data = std::make_shared<int>(next_key);
        cache.add(Line(-1, -1, -2, -2 - next_key++), data);
        if (cache.size() <= before)
            return;
    }
}

TEST(Curve_data_cache_2d, equal_segments_share_one_data_object)
{
    auto& cache = Curve_data_cache_2d::instance();
    trim_to_one_entry(cache);
    const Line first(0, 0, 3, 4);
    std::shared_ptr<void> data;
    EXPECT_FALSE(cache.find(first, data));
    EXPECT_EQ(data, nullptr);
    std::shared_ptr<void> computed = std::make_shared<int>(42);
    std::shared_ptr<void> offered = computed;
    EXPECT_FALSE(cache.add(first, offered));
    EXPECT_EQ(offered, computed);

    const Line second(0, 0, 3, 4); // built separately
    EXPECT_TRUE(cache.find(second, data));
    EXPECT_EQ(data, computed);
    std::shared_ptr<void> late = std::make_shared<int>(7);
    EXPECT_TRUE(cache.add(second, late)); // cached meanwhile: the first data comes back
    EXPECT_EQ(late, computed);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(Curve_data_cache_2d, keys_carry_no_attributes)
{
    auto& cache = Curve_data_cache_2d::instance();
    trim_to_one_entry(cache);
    Line with_z(0, 0, 1, 1);
    with_z.set_start_xyz(0, 0, 5);
    std::shared_ptr<void> data = std::make_shared<int>(1);
    std::shared_ptr<void> kept = data;
    EXPECT_FALSE(cache.add(with_z, kept));
    std::shared_ptr<void> found;
    EXPECT_FALSE(cache.find(with_z, found)); // the stored key has no z
    EXPECT_TRUE(cache.find(Line(0, 0, 1, 1), found));
    EXPECT_EQ(found, data);
    // Changing the caller's segment leaves the key alone.
    with_z.set_end_xy(9, 9);
    EXPECT_TRUE(cache.find(Line(0, 0, 1, 1), found));
}

TEST(Curve_data_cache_2d, trimmed_against_the_live_curves)
{
    auto& cache = Curve_data_cache_2d::instance();
    trim_to_one_entry(cache);
    for (int i = 1; i < 11; ++i) {
        std::shared_ptr<void> data = std::make_shared<int>(i);
        cache.add(Line(0, 0, i, 1), data);
    }
    EXPECT_EQ(cache.size(), 11u); // 10 is not over 0 x 1.1 + 10
    std::shared_ptr<void> data = std::make_shared<int>(99);
    cache.add(Line(0, 0, 100, 1), data);
    EXPECT_EQ(cache.size(), 1u); // trimmed to 0 first
    std::shared_ptr<void> found;
    EXPECT_TRUE(cache.find(Line(0, 0, 100, 1), found));
    EXPECT_FALSE(cache.find(Line(0, 0, 10, 1), found));
}

TEST(Curve_data_cache_2d, equal_arcs_share_data_and_keys_are_not_live_curves)
{
    auto& live = Vexa_runtimecore::Common::live_curve_count;
    trim_to_one_entry(Curve_data_cache_2d::instance());
    {
        Elliptic_arc a;
        Elliptic_arc b;
        a.construct_from_center_angles(3, 0.5, { 0, 0 }, 0.1, 2, 0.2);
        b.construct_from_center_angles(3, 0.5, { 0, 0 }, 0.1, 2, 0.2);
        EXPECT_EQ(a.get_cached_ellipse_data(), b.get_cached_ellipse_data());
        EXPECT_EQ(live.load(), 2);
    }
    EXPECT_EQ(live.load(), 0); // the cached key does not count
    EXPECT_EQ(Curve_data_cache_2d::instance().size(), 2u);
}

} // namespace Curve_data_cache_2d_test
