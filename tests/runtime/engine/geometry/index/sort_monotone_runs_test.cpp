/*
 * Runs sort_monotone_runs on short key lists, both where it sorts and where it declines by
 * returning false. Each key is wrapped in an Item tagged with its starting index, so the checks
 * can follow items as well as keys. Sorted input must hold the same items in rising key order;
 * declined input must keep its starting order.
 */
#include "geometry/index/sort_monotone_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace sort_monotone_runs_test {

using namespace Vexa_runtimecore::Geometry;

// An item whose key may tie with another's: the tag tells them apart.
struct Item
{
    double key;
    int tag;
};

std::vector<Item> items_of(const std::vector<double>& keys)
{
    std::vector<Item> items;
    for (std::size_t i = 0; i < keys.size(); ++i)
        items.push_back({ keys[i], int(i) });
    return items;
}

std::vector<double> keys_of(const std::vector<Item>& items)
{
    std::vector<double> keys;
    for (const Item& item : items)
        keys.push_back(item.key);
    return keys;
}

const auto key = [](const Item& item) { return item.key; };

TEST(sort_monotone_runs, sorts_items_that_fall_into_few_runs)
{
    const struct
    {
        std::string name;
        std::vector<double> keys;
    } cases[] = {
        { "empty", {} },
        { "one item", { 3.0 } },
        { "rising", { 1.0, 2.0, 2.0, 5.0 } },
        { "falling with ties", { 5.0, 4.0, 4.0, 4.0, 1.0 } },
        { "ties before a fall", { 2.0, 2.0, 1.0, 0.0 } },
        { "out and back", { 0.0, 1.0, 2.0, 3.0, 2.5, 1.5, 0.5, -1.0 } },
        { "zig-zag", { 0.0, 9.0, 1.0, 8.0, 2.0, 7.0, 3.0, 6.0, 4.0 } },
        { "odd number of runs", { 5.0, 6.0, 1.0, 2.0, 0.0, 7.0, 8.0, -3.0, -4.0 } },
    };
    for (const auto& c : cases) {
        std::vector<Item> items = items_of(c.keys);
        std::vector<double> expected = c.keys;
        std::sort(expected.begin(), expected.end());
        // The limit of 8 covers each row: the zig-zag, for one, splits into five runs, 0 9, 1 8, 2
        // 7, 3 6 and 4.
        ASSERT_TRUE(sort_monotone_runs(items.data(), int(items.size()), key, 8)) << c.name;
        EXPECT_EQ(keys_of(items), expected) << c.name;
        // Every item is still there once.
        std::vector<int> tags;
        for (const Item& item : items)
            tags.push_back(item.tag);
        // A tied item copied over its twin would pass the key check but repeat a tag here. The
        // order among tied items is left open.
        std::sort(tags.begin(), tags.end());
        for (std::size_t i = 0; i < tags.size(); ++i)
            EXPECT_EQ(tags[i], int(i)) << c.name;
    }
}

TEST(sort_monotone_runs, leaves_items_untouched_where_it_declines)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        std::string name;
        std::vector<double> keys;
        // No monotone stretch holds more than two of the first row's alternating keys, so its
        // seven keys need at least four runs, over the limit of 3.
        int max_runs;
    } cases[] = {
        { "more runs than allowed", { 0.0, 9.0, 1.0, 8.0, 2.0, 7.0, 3.0 }, 3 },
        { "NaN first", { nan, 1.0, 2.0 }, 8 },
        { "NaN inside a run", { 1.0, 2.0, nan, 3.0 }, 8 },
    };
    for (const auto& c : cases) {
        std::vector<Item> items = items_of(c.keys);
        EXPECT_FALSE(sort_monotone_runs(items.data(), int(items.size()), key, c.max_runs)) << c.name;
        // Tags are compared because a NaN key is unequal even to itself.
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].tag, int(i)) << c.name;
    }
}

} // namespace sort_monotone_runs_test
