#include "geometry/index/Bucket_sort.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace Bucket_sort_test {

using namespace Vexa_runtimecore::Geometry;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

struct Keys
{
    explicit Keys(const std::vector<std::pair<double, double>>& xy)
        : positions(int(2 * xy.size()))
    {
        for (std::size_t i = 0; i < xy.size(); ++i) {
            positions.write(int(2 * i), xy[i].first);
            positions.write(int(2 * i + 1), xy[i].second);
        }
        indices.resize(xy.size());
        std::iota(indices.begin(), indices.end(), 0);
    }

    // The (y, x) keys in the order of the indices.
    std::vector<std::pair<double, double>> order() const
    {
        std::vector<std::pair<double, double>> keys;
        for (const int i : indices)
            keys.emplace_back(positions.read(2 * i + 1), positions.read(2 * i));
        return keys;
    }

    void sort(Bucket_sort& sorter) { sorter.sort(indices.data(), int(indices.size()), positions); }

    Attribute_stream_of_dbl positions;
    std::vector<int> indices;
};

std::vector<std::pair<double, double>> random_points(int count, int seed, double spread)
{
    std::mt19937 random { unsigned(seed) };
    // Few distinct values, so that equal keys and equal y with different x
    // are common.
    std::uniform_int_distribution<int> grid(0, 40);
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < count; ++i)
        xy.emplace_back(grid(random) * spread, grid(random) * spread * 0.5 - 3);
    return xy;
}

bool is_permutation_of_all(std::vector<int> indices)
{
    std::sort(indices.begin(), indices.end());
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] != int(i))
            return false;
    return true;
}

TEST(Bucket_sort, orders_by_y_then_x_like_a_comparison_sort)
{
    // Both sides of the 31-key limit, more buckets than are kept, and more
    // keys than the 65536 buckets.
    for (const int count : { 0, 1, 5, 31, 32, 100, 101, 1000, 70000 }) {
        for (const double spread : { 1.0, 1e-9, 1e12 }) {
            SCOPED_TRACE(::testing::Message() << count << " keys, spread " << spread);
            Keys keys(random_points(count, count, spread));
            auto expected = keys.order();
            std::sort(expected.begin(), expected.end());
            Bucket_sort sorter;
            keys.sort(sorter);
            EXPECT_EQ(keys.order(), expected);
            EXPECT_TRUE(is_permutation_of_all(keys.indices));
        }
    }
}

TEST(Bucket_sort, nan_keys_sort_after_every_number)
{
    for (const int count : { 20, 500 }) {
        SCOPED_TRACE(count);
        auto xy = random_points(count, 7, 1.0);
        // Not the first key: the range of the others stays finite.
        for (int i = 3; i < count; i += 7)
            xy[std::size_t(i)].second = nan;
        xy[5].first = nan; // a NaN x under a numeric y goes after the numbers of its row
        Keys keys(xy);
        Bucket_sort sorter;
        keys.sort(sorter);
        EXPECT_TRUE(is_permutation_of_all(keys.indices));
        const auto order = keys.order();
        const auto first_nan
            = std::find_if(order.begin(), order.end(), [](const auto& k) { return std::isnan(k.first); });
        EXPECT_EQ(first_nan - order.begin(), count - (count + 3) / 7);
        EXPECT_TRUE(std::all_of(first_nan, order.end(), [](const auto& k) { return std::isnan(k.first); }));
        const auto numbers_before = [](const auto& a, const auto& b) {
            const auto less = [](double u, double v) { return u < v || (std::isnan(v) && !std::isnan(u)); };
            return less(a.first, b.first) || (a.first == b.first && less(a.second, b.second));
        };
        EXPECT_TRUE(std::is_sorted(order.begin(), first_nan, numbers_before));
        // Among the NaN rows the x still orders.
        EXPECT_TRUE(
            std::is_sorted(first_nan, order.end(), [](const auto& a, const auto& b) { return a.second < b.second; }));
    }
}

TEST(Bucket_sort, infinite_keys_take_the_comparison_sort)
{
    auto xy = random_points(200, 3, 1.0);
    xy[10].second = inf;
    xy[20].second = -inf;
    Keys keys(xy);
    auto expected = keys.order();
    std::sort(expected.begin(), expected.end());
    Bucket_sort sorter;
    keys.sort(sorter);
    EXPECT_EQ(keys.order(), expected);
}

TEST(Bucket_sort, init_buckets_refuses_ranges_without_a_bucket_width)
{
    Bucket_sort sorter;
    EXPECT_FALSE(sorter.init_buckets(1, 0, 1));
    EXPECT_FALSE(sorter.init_buckets(10, 5, 5));
    EXPECT_FALSE(sorter.init_buckets(10, 0, inf));
    EXPECT_FALSE(sorter.init_buckets(10, -inf, 0));
    EXPECT_FALSE(sorter.init_buckets(10, nan, 1));
    EXPECT_FALSE(sorter.init_buckets(10, -1e308, 1e308)); // the width overflows
    EXPECT_FALSE(sorter.init_buckets(70000, 0, 1e-320)); // the width underflows to 0
    EXPECT_TRUE(sorter.init_buckets(10, 0, 1));
}

// Any key with an order agreeing with it, as the quad tree's hits by entry
// value and the interval tree's end points by value use it: the same order
// as a comparison sort, by buckets or without (few, equal or NaN keys).
TEST(Bucket_sort, orders_by_any_key_and_an_order_agreeing_with_it)
{
    std::mt19937 random { 20102 };
    std::uniform_int_distribution<int> value(-500, 500);
    const struct
    {
        const char* what;
        int count;
        double nan_at; // the index whose key is NaN, -1 none
        bool equal_keys;
    } cases[] = {
        { "few", 31, -1, false },
        { "many", 5000, -1, false },
        { "all equal", 200, -1, true },
        { "a NaN key", 200, 17, false },
    };
    for (const auto& c : cases) {
        std::vector<double> keys;
        for (int i = 0; i < c.count; ++i)
            keys.push_back(c.equal_keys ? 3.0 : i == c.nan_at ? nan : value(random) * 0.25);
        const auto key = [&keys](int i) { return keys[std::size_t(i)]; };
        // Keys ascending (NaN last), equal keys by descending index.
        const auto less = [&keys](int a, int b) {
            const double ka = keys[std::size_t(a)];
            const double kb = keys[std::size_t(b)];
            if (ka < kb || (kb != kb && ka == ka))
                return true;
            if (kb < ka || (ka != ka && kb == kb))
                return false;
            return a > b;
        };
        std::vector<int> expected(std::size_t(c.count));
        std::iota(expected.begin(), expected.end(), 0);
        std::vector<int> got = expected;
        std::sort(expected.begin(), expected.end(), less);
        Bucket_sort sorter;
        sorter.sort(got.data(), c.count, key, less);
        EXPECT_EQ(got, expected) << c.what;
    }
}

// The reusable buffers show in the memory estimate: up to 31 keys never
// touch them, up to 100 buckets keep them for the next sort, more release
// them.
TEST(Bucket_sort, keeps_buffers_of_up_to_100_buckets_only)
{
    Bucket_sort sorter;
    const int fresh = sorter.estimate_memory_size();
    const auto after_sort = [&](int count) {
        Keys keys(random_points(count, count, 1.0));
        keys.sort(sorter);
        return sorter.estimate_memory_size();
    };
    EXPECT_EQ(after_sort(31), fresh);
    const int held = int(2 * 32 * sizeof(int));
    EXPECT_GE(after_sort(32), fresh + held);
    EXPECT_GE(after_sort(100), fresh + int(2 * 100 * sizeof(int)));
    EXPECT_LT(after_sort(101), fresh + held);
    EXPECT_LT(after_sort(100000), fresh + held);
    // Equal keys have no width: straight to the comparison sort.
    Keys flat(std::vector<std::pair<double, double>>(50, { 1.0, 2.0 }));
    flat.sort(sorter);
    EXPECT_LT(sorter.estimate_memory_size(), fresh + held);
}

} // namespace Bucket_sort_test
