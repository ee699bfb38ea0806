/*
 * Checks the browsers that hand out search results one by one: ranges of ids, scored items, plain
 * ids, and matches grouped by end position. Each test builds a browser, usually through a factory,
 * and drains it with next to compare order, repeats and scores. Iteration moves a cursor inside
 * the browser, so the tests also check how reset, clone and has_items relate to that cursor.
 */
#include "geocoding/search/Search_browser_simple.h"
#include "geocoding/search/browser_factories.h"

#include <gtest/gtest.h>

#include <vector>

namespace browsers_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using Geocoding::Search_result_item;

// Reads from wherever the cursor stands, without a reset, and leaves the browser at its end.
std::vector<Search_result_item> drain(Geocoding::Search_browser& browser)
{
    std::vector<Search_result_item> items;
    Search_result_item item;
    while (browser.next(item))
        items.push_back(item);
    return items;
}

std::vector<std::uint32_t> ids_of(const std::vector<Search_result_item>& items)
{
    std::vector<std::uint32_t> ids;
    for (const auto& item : items)
        ids.push_back(item.id);
    return ids;
}

struct Range_case
{
    std::vector<Geocoding::Id_range> ranges;
    std::vector<std::uint32_t> ids;
};

TEST(Search_browser_range, delivers_sorted_ranges_without_merging)
{
    // Ranges are ordered by their start but stay separate: { 1, 3 } and { 2, 4 } overlap, so 2 and
    // 3 come out twice.
    const std::vector<Range_case> cases = {
        { { { 5, 7 }, { 1, 2 } }, { 1, 2, 5, 6, 7 } },
        { { { 1, 3 }, { 2, 4 } }, { 1, 2, 3, 2, 3, 4 } },
        { { { 3, 3 } }, { 3 } },
        // A reversed range ends the iteration where it is reached.
        { { { 1, 2 }, { 6, 4 }, { 8, 9 } }, { 1, 2 } },
        // The largest id below the end mark does not wrap.
        { { { 0xFFFFFFFD, 0xFFFFFFFE } }, { 0xFFFFFFFD, 0xFFFFFFFE } },
        { {}, {} },
    };
    for (const auto& test : cases) {
        auto browser = Geocoding::make_range_browser(test.ranges);
        const auto items = drain(*browser);
        EXPECT_EQ(ids_of(items), test.ids);
        for (const auto& item : items) {
            EXPECT_FALSE(item.exact);
            EXPECT_EQ(item.score, 0.0);
        }
        EXPECT_EQ(browser->has_items(), !test.ranges.empty());
        std::shared_ptr<Geocoding::Search_browser> copy;
        // The source is already drained here, so a full result from the copy shows that a clone
        // starts from the beginning.
        browser->clone(copy);
        EXPECT_EQ(ids_of(drain(*copy)), test.ids);
    }
}

TEST(Search_browser_vector, keeps_the_best_of_each_id_and_orders_by_score_then_exactness)
{
    auto browser = Geocoding::make_vector_browser(
        std::vector<Search_result_item> { { 7, false, 0.5 }, { 7, false, 0.9 }, { 3, false, 0.9 }, { 4, true, 0.9 } });
    // Id 7 keeps its 0.9 and drops 0.5, so all three ids tie on score. The exact 4 goes first,
    // then 3 and 7 by id.
    const auto items = drain(*browser);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, 4u);
    EXPECT_TRUE(items[0].exact);
    EXPECT_EQ(items[1].id, 3u);
    EXPECT_EQ(items[2].id, 7u);
    EXPECT_EQ(items[2].score, 0.9);

    // Equal id and score: the first given survives.
    auto ties = Geocoding::make_vector_browser(
        std::vector<Search_result_item> { { 2, false, 0.7 }, { 2, true, 0.7 }, { 1, false, 0.7 } });
    const auto tied = drain(*ties);
    ASSERT_EQ(tied.size(), 2u);
    EXPECT_EQ(tied[0].id, 1u);
    EXPECT_EQ(tied[1].id, 2u);
    // The exact item for id 2 came second and is dropped: exactness orders different ids but does
    // not choose between items of one id.
    EXPECT_FALSE(tied[1].exact);

    auto from_ids = Geocoding::make_vector_browser(std::vector<std::uint32_t> { 9, 2, 9 });
    const auto plain = drain(*from_ids);
    EXPECT_EQ(ids_of(plain), (std::vector<std::uint32_t> { 2, 9 }));
    EXPECT_EQ(plain[0].score, 0.0);
    EXPECT_FALSE(plain[1].exact);
}

TEST(Search_browser_simple, sorts_on_its_first_reset_only)
{
    Geocoding::Search_browser_simple browser;
    EXPECT_FALSE(browser.has_items());
    for (std::uint32_t id : { 9u, 2u, 9u })
        browser.append(id);
    browser.reset();
    // The preset fields show that next writes only the id in this browser, so a caller must set
    // exact and score itself.
    Search_result_item item { 0, true, 0.25 };
    ASSERT_TRUE(browser.next(item));
    EXPECT_EQ(item.id, 2u);
    EXPECT_TRUE(item.exact); // left as the caller set it
    EXPECT_EQ(item.score, 0.25);
    // Ids appended after the first reset are not sorted in by a later one.
    browser.append(1);
    browser.reset();
    EXPECT_EQ(ids_of(drain(browser)), (std::vector<std::uint32_t> { 2, 9, 1 }));
    std::shared_ptr<Geocoding::Search_browser> copy;
    browser.clone(copy);
    // The clone delivers the late 1 in its sorted place, while the source keeps it last.
    EXPECT_EQ(ids_of(drain(*copy)), (std::vector<std::uint32_t> { 1, 2, 9 }));
}

TEST(Match_browser_vector, orders_by_end_position_and_clones_deeply)
{
    std::vector<Geocoding::Match_result_item> items;
    for (std::uint32_t end : { 3u, 7u, 5u, 7u })
        items.push_back({ end, Geocoding::make_vector_browser(std::vector<std::uint32_t> { end, end + 100 }) });
    // Kept to recognise this very browser later: by identity in the sorted list, and by its cursor
    // after the clone has been drained.
    const auto first_seven = items[1].results;
    auto browser = Geocoding::make_match_browser(items);
    std::vector<std::uint32_t> ends;
    Geocoding::Match_result_item item;
    while (browser->next(item))
        ends.push_back(item.end_position);
    EXPECT_EQ(ends, (std::vector<std::uint32_t> { 7, 7, 5, 3 }));
    EXPECT_EQ(browser->items()[0].results, first_seven); // equal ends keep their order

    std::shared_ptr<Geocoding::Match_browser> copy;
    browser->clone(copy);
    ASSERT_TRUE(copy->next(item));
    // A different object with the same ids: the clone copies the inner browsers and does not share
    // them.
    EXPECT_NE(item.results, first_seven);
    EXPECT_EQ(ids_of(drain(*item.results)), (std::vector<std::uint32_t> { 7, 107 }));
    // The source's inner browser still stands at its start.
    EXPECT_EQ(ids_of(drain(*first_seven)), (std::vector<std::uint32_t> { 7, 107 }));
}

TEST(Results_browser, has_items_is_about_content_not_the_cursor)
{
    auto empty = Geocoding::make_vector_browser(std::vector<std::uint32_t> {});
    EXPECT_FALSE(empty->has_items());
    EXPECT_FALSE(Geocoding::make_match_browser({})->has_items());
    auto drained = Geocoding::make_vector_browser(std::vector<std::uint32_t> { 1 });
    drain(*drained);
    EXPECT_TRUE(drained->has_items());
    drained->reset();
    // After the reset the single id is delivered again, so draining moved only the cursor.
    EXPECT_EQ(drain(*drained).size(), 1u);
}

} // namespace browsers_test
