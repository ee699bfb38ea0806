/*
 * Takes search contexts through their life over a generated street locator: initialize, start, add
 * hits, prepare, set weights and a minimum, then fetch until nothing is left. Hits added under one
 * dictionary form a component, and fetching joins hits from the components into sets of records.
 * The expected records are worked out by comparing texts in the table the locator was written
 * from, so they do not rest on the joins under test. The suite's tests share that table and the
 * opened locator, while each builds its own contexts.
 */
#include "geocoding/common/Database_record.h"
#include "geocoding/data/Record_cursor.h"
#include "geocoding/data/Search_context_impl.h"
#include "geocoding/search/Delayed_search_context.h"
#include "geocoding/search/Search_browser_vector.h"

#include "data/street_data_fixture.h"
#include "support/Locator_data_writer.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Search_context_test {

using Hit = std::pair<std::uint32_t, double>;

// Hits in the order given.
std::shared_ptr<Search_browser> hits_of(const std::vector<Hit>& hits)
{
    // A score of exactly 1.0 marks a hit as exact and any other does not. The hits are neither
    // sorted nor checked for repeats, as tests below depend on the order they give.
    std::vector<Search_result_item> items;
    for (const auto& [id, score] : hits)
        items.push_back({ id, score == 1.0, score });
    return std::make_shared<Search_browser_vector>(std::move(items));
}

// Uses up the cursor and keeps the ids in delivery order, repeats included. A caller that wants
// each record once has to check that itself, as fetch_all does.
std::vector<std::uint32_t> record_ids(Record_cursor& cursor)
{
    std::vector<std::uint32_t> ids;
    std::shared_ptr<Database_record> record;
    while (cursor.next(record))
        ids.push_back(static_cast<std::uint32_t>(record->get_record_id()));
    return ids;
}

// A generated street locator of 1000 records and the table it holds.
class Street_search : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Built once for the whole suite. The locator is written from this very table, which is
        // what makes the table usable as the expected answer. Tests must leave both unchanged,
        // since the tests after them use the same objects.
        table_ = new Reference_table(street_reference_table(Street_data_generator(7).generate(1000)));
        data_ = new std::shared_ptr<Data_manager_impl>(geocoding_test::open_street_locator(
            write_temporary_file("search_context.lox", write_reference_locator(*table_, street_locator_options()))));
    }
    static void TearDownTestSuite()
    {
        delete data_;
        delete table_;
    }

    std::shared_ptr<Search_context_impl> started_context() const
    {
        // A new context for each call, so the hits, weights and minimum of one never reach
        // another. The order is fixed: start throws on a context that has not been initialized.
        auto context = std::make_shared<Search_context_impl>();
        context->initialize(*data_);
        context->start();
        return context;
    }
    // The records whose coded field holds the key.
    static std::set<std::uint32_t> records_with_key(std::uint32_t field, std::uint32_t key)
    {
        // Turns the key back into its text and compares that with each row, a plain scan that uses
        // none of the locator's relationships. The key indexes the list of texts directly, so it
        // must be below key_count(field). A row has one value per field, so the sets for two
        // different texts never overlap.
        const auto keys = reference_keys(table_->fields[field]);
        std::set<std::uint32_t> records;
        for (std::uint32_t r = 0; r < table_->fields[field].values.size(); ++r)
            if (table_->fields[field].values[r] == keys[key])
                records.insert(r);
        return records;
    }
    static std::uint32_t key_count(std::uint32_t field)
    {
        return std::uint32_t(reference_keys(table_->fields[field]).size());
    }
    // Every record of every fetch_next, as a set, with the number of fetches.
    static std::set<std::uint32_t> fetch_all(Search_context& context, std::size_t* fetches = nullptr)
    {
        std::set<std::uint32_t> found;
        std::size_t count = 0;
        // The results belong to the latest fetch, so they are read before the next one. No record
        // may come twice, which holds only if the hits within a component have different keys; a
        // test that repeats keys has to collect the records itself.
        while (context.fetch_next()) {
            ++count;
            for (const std::uint32_t id : record_ids(*context.results(nullptr)))
                EXPECT_TRUE(found.insert(id).second) << "record " << id << " fetched twice";
        }
        if (fetches)
            *fetches = count;
        return found;
    }

    // Plain pointers, so both objects end in TearDownTestSuite and not during the destruction of
    // statics at program exit.
    static Reference_table* table_;
    static std::shared_ptr<Data_manager_impl>* data_;
};

Reference_table* Street_search::table_ = nullptr;
std::shared_ptr<Data_manager_impl>* Street_search::data_ = nullptr;

// Compares the message and not the exception's type, so the text alone tells which check refused
// the call. An action that throws nothing is a failure too.
void expect_failure(const std::function<void()>& action, const char* text)
{
    try {
        action();
        ADD_FAILURE() << "no failure, expected " << text;
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), text);
    }
}

TEST_F(Street_search, operations_require_initialize_then_start_and_a_weight_per_component)
{
    Search_context_impl context;
    const double weights[] = { 1.0, 0.5 };
    std::uint32_t id = 0;
    double score = 0.0;
    // The lambdas hold the context by reference and do nothing until called, so the same list can
    // run again after initialize. set_weights passes one weight while there are no components, so
    // the state has to be checked before the number of weights for the expected text to appear.
    const std::vector<std::pair<const char*, std::function<void()>>> operations {
        { "add_hits",
            [&] {
                context.add_hits(hits_of({ { 0, 1.0 } }), street_name);
            } },
        { "undo_add", [&] { context.undo_add(); } },
        { "fetch_next", [&] { context.fetch_next(); } },
        { "results", [&] { context.results(nullptr); } },
        { "clear_results", [&] { context.clear_results(); } },
        { "component_hit", [&] { context.component_hit(0, id, score); } },
        { "set_weights", [&] { context.set_weights(weights, 1); } },
        { "prepare", [&] { context.prepare(); } },
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        expect_failure(operation, "Search context is not initialized");
    }
    expect_failure([&] { context.start(); }, "Search context is not initialized");
    // start and has_results are kept out of the list because they already work after initialize
    // alone, as the lines below show.
    expect_failure([&] { context.has_results(); }, "Search context is not initialized");
    // Size and the minimum need neither.
    EXPECT_EQ(context.size(), 0u);
    context.set_minimum_score(0.5);

    context.initialize(*data_);
    // Initializing puts the minimum back to -1.0, so the 0.5 given before is lost. A minimum takes
    // effect only when set after initialize.
    EXPECT_EQ(context.minimum_score(), -1.0);
    EXPECT_FALSE(context.has_results());
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        expect_failure(operation, "Search context is not started");
    }
    context.start();
    context.add_hits(hits_of({ { 0, 1.0 } }), street_name);
    context.add_hits(hits_of({ { 0, 1.0 } }), street_city);
    // Street and city make two components by now, so one weight is refused and two are accepted.
    expect_failure(
        [&] { context.set_weights(weights, 1); }, "Number of weights should match number of context elements");
    context.set_weights(weights, 2);
}

TEST_F(Street_search, undo_takes_back_each_add_in_turn)
{
    const auto context = started_context();
    context->undo_add(); // an empty log: nothing
    EXPECT_EQ(context->size(), 0u);

    // Two adds under one dictionary make one component; the undos take them back one at a time.
    context->add_hits(hits_of({ { 3, 0.9 } }), street_name);
    context->add_hits(hits_of({ { 5, 0.8 }, { 6, 0.7 } }), street_name);
    context->add_hits(hits_of({ { 1, 1.0 } }), street_city);
    EXPECT_EQ(context->size(), 2u);
    std::uint32_t id = 0;
    double score = 0.0;
    // The id reported is the component's dictionary, street_city, and not the hit's own id 1. The
    // score is that of the hit.
    ASSERT_TRUE(context->component_hit(1, id, score));
    EXPECT_EQ(id, std::uint32_t(street_city));
    EXPECT_EQ(score, 1.0);
    EXPECT_FALSE(context->component_hit(2, id, score));

    // The city was added last and goes first, which brings the size to 1. The next undo takes back
    // keys 5 and 6, but the street component stays because key 3 from the first add is still in
    // it.
    context->undo_add();
    EXPECT_EQ(context->size(), 1u);
    context->undo_add();
    // Only the first add's hit is left: one fetch joins it and the component is used up.
    ASSERT_TRUE(context->prepare());
    std::size_t fetches = 0;
    EXPECT_EQ(fetch_all(*context, &fetches), records_with_key(street_name, 3));
    EXPECT_EQ(fetches, 1u);
    // Undo also works after a prepare and a finished search. It removes the last hit and with it
    // the component; a further undo has no effect.
    context->undo_add();
    EXPECT_EQ(context->size(), 0u);
    context->undo_add();
    EXPECT_EQ(context->size(), 0u);
}

TEST_F(Street_search, one_component_is_joined_hit_by_hit_in_the_hits_order)
{
    const auto context = started_context();
    // The keys are out of order and all get the score 0.95, so neither key order nor score could
    // produce this sequence. With a single component there is nothing to combine, and each fetch
    // answers with all records of one key.
    const std::vector<std::uint32_t> order { 17, 2, 40, 9, 33 };
    std::vector<Hit> hits;
    for (const std::uint32_t key : order)
        hits.push_back({ key, 0.95 });
    context->add_hits(hits_of(hits), street_name);
    ASSERT_TRUE(context->prepare());
    for (const std::uint32_t key : order) {
        ASSERT_TRUE(context->fetch_next());
        EXPECT_TRUE(context->has_results());
        const auto ids = record_ids(*context->results(nullptr));
        EXPECT_EQ(std::set<std::uint32_t>(ids.begin(), ids.end()), records_with_key(street_name, key)) << key;
    }
    EXPECT_FALSE(context->fetch_next());
    EXPECT_TRUE(context->exhausted());
    EXPECT_FALSE(context->has_results());

    // A second pass over the same hits after clear_results.
    context->clear_results();
    EXPECT_FALSE(context->exhausted());
    // The hits are still in the context, so no second prepare is needed and the pass begins again
    // with key 17. The delayed context further down differs: its clear_results empties the real
    // context, and prepare has to run again.
    ASSERT_TRUE(context->fetch_next());
    const auto again = record_ids(*context->results(nullptr));
    EXPECT_EQ(std::set<std::uint32_t>(again.begin(), again.end()), records_with_key(street_name, order.front()));
}

TEST_F(Street_search, a_minimum_above_every_weighted_sum_gives_nothing_and_exhausts)
{
    const auto context = started_context();
    context->add_hits(hits_of({ { 1, 1.0 }, { 2, 0.9 } }), street_name);
    context->add_hits(hits_of({ { 0, 1.0 } }), street_city);
    ASSERT_TRUE(context->prepare());
    const double weights[] = { 0.5, 0.5 };
    context->set_weights(weights, 2);
    // The best combination reaches 1.0 * 0.5 + 1.0 * 0.5 = 1.0, which is still below 1.01.
    context->set_minimum_score(1.01);
    EXPECT_FALSE(context->fetch_next());
    EXPECT_TRUE(context->exhausted());

    // The same with one component, whose chain has a single input.
    const auto single = started_context();
    single->add_hits(hits_of({ { 1, 1.0 } }), street_name);
    ASSERT_TRUE(single->prepare());
    // The weight has to apply to a lone component too: 1.0 * 0.8 = 0.8 stays below the minimum of
    // 0.9, while the bare score of 1.0 would pass it.
    const double weight = 0.8;
    single->set_weights(&weight, 1);
    single->set_minimum_score(0.9);
    EXPECT_FALSE(single->fetch_next());
    EXPECT_TRUE(single->exhausted());
}

TEST_F(Street_search, components_without_a_join_are_not_prepared)
{
    // Street and type share no relationship and no level-2 dictionary.
    const auto context = started_context();
    // add_hits takes both components without complaint. Whether they can be joined is found out by
    // prepare, which answers false and does not throw.
    context->add_hits(hits_of({ { 0, 1.0 } }), street_name);
    context->add_hits(hits_of({ { 0, 1.0 } }), street_type);
    EXPECT_FALSE(context->prepare());
    // A dictionary no relationship reads.
    const auto unknown = started_context();
    unknown->add_hits(hits_of({ { 0, 1.0 } }), 77);
    EXPECT_FALSE(unknown->prepare());
    // Fetching after a failed prepare gives false, not an exception.
    EXPECT_FALSE(unknown->fetch_next());
}

// Beside every combination of hits joined by hand: the same records.
TEST_F(Street_search, joins_of_street_and_city_equal_a_brute_force_join_of_every_combination)
{
    std::mt19937 random(3);
    std::size_t joined = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::vector<Hit> streets, cities;
        // Keeps the keys within a list different. Each record has one street and one city, so it
        // then belongs to at most one combination, which the check for repeats in fetch_all needs.
        std::set<std::uint32_t> used;
        // The bound is drawn afresh at each test of the condition, so the list ends with 1 to 12
        // streets, and the cities below with 1 to 4. The bound is never below 1, so neither list
        // is empty, and cities.front() depends on that.
        while (streets.size() < 1 + random() % 12)
            if (const std::uint32_t key = random() % key_count(street_name); used.insert(key).second)
                streets.push_back({ key, 0.6 + (random() % 41) / 100.0 });
        used.clear();
        while (cities.size() < 1 + random() % 4)
            if (const std::uint32_t key = random() % key_count(street_city); used.insert(key).second)
                cities.push_back({ key, 0.6 + (random() % 41) / 100.0 });
        const double weights[] = { 0.7, 0.3 };
        // Rounds 0, 3, 6 and 9 use -1.0, which no sum falls below. The others draw a minimum from
        // 0.75 to 0.94, while the weighted sums lie between 0.6 and 1.0, so the minimum can cut
        // some combinations and keep others.
        const double minimum = round % 3 == 0 ? -1.0 : 0.75 + (random() % 20) / 100.0;

        // The delayed context over the real one, as the named searches use it.
        auto inner = std::make_shared<Search_context_impl>();
        inner->initialize(*data_);
        Delayed_search_context context(inner);
        context.start();
        context.add_hits(hits_of(streets), street_name);
        context.add_hits(hits_of(cities), street_city);
        EXPECT_EQ(context.size(), 2u);
        EXPECT_EQ(inner->size(), 0u); // nothing handed over before prepare
        ASSERT_TRUE(context.prepare());
        EXPECT_EQ(inner->size(), 2u);
        // Set after prepare, when the real context has its two components, the number the weights
        // have to match.
        context.set_weights(weights, 2);
        context.set_minimum_score(minimum);

        std::set<std::uint32_t> expected;
        for (const auto& [street, street_score] : streets) {
            for (const auto& [city, city_score] : cities) {
                // A street at 0.9 with a city at 0.6 gives 0.63 + 0.18 = 0.81, which is kept at a
                // minimum of 0.75 and left out at 0.94. A sum equal to the minimum counts as
                // reaching it.
                if (street_score * weights[0] + city_score * weights[1] < minimum)
                    continue;
                const auto a = records_with_key(street_name, street);
                const auto b = records_with_key(street_city, city);
                // set_intersection needs sorted ranges, which std::set provides. The result is the
                // records that have both this street and this city.
                std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(expected, expected.end()));
            }
        }
        EXPECT_EQ(fetch_all(context), expected);
        joined += expected.size();

        // The delayed context's hit reports its pending id; clear_results
        // hands the hits back, so a second prepare starts from the same state.
        std::uint32_t id = 0;
        double score = 0.0;
        // The components are 0 and 1, so 2 is past the end.
        EXPECT_FALSE(context.component_hit(2, id, score));
        context.clear_results();
        EXPECT_EQ(inner->size(), 0u);
        ASSERT_TRUE(context.prepare());
        context.set_weights(weights, 2);
        context.set_minimum_score(minimum);
        // Nothing has been fetched since the second prepare, so the city component stands at its
        // first hit and reports that hit's score.
        ASSERT_TRUE(context.component_hit(1, id, score));
        EXPECT_EQ(id, std::uint32_t(street_city));
        EXPECT_EQ(score, cities.front().second);
        EXPECT_EQ(fetch_all(context), expected);
    }
    EXPECT_GT(joined, 100u); // the rounds join real records, not only empty sets
}

// Hits enough for more combinations than one search may visit: the join
// stops at its budget, and the records found until then are answered.
TEST_F(Street_search, a_search_past_its_combination_budget_ends_with_the_records_found_so_far)
{
    std::vector<Hit> streets, cities;
    for (std::uint32_t i = 0; i < 600; ++i)
        streets.push_back({ i % key_count(street_name), 1.0 });
    for (std::uint32_t i = 0; i < 500; ++i)
        cities.push_back({ i % key_count(street_city), 1.0 });
    // 600 * 500 = 300000 combinations have to exceed the budget; otherwise the search would run to
    // its natural end and the limit would not be tested.
    ASSERT_GT(streets.size() * cities.size(), Search_context_impl::combination_budget);
    const auto context = started_context();
    context->add_hits(hits_of(streets), street_name);
    context->add_hits(hits_of(cities), street_city);
    ASSERT_TRUE(context->prepare());
    const double weights[] = { 0.5, 0.5 };
    context->set_weights(weights, 2);
    // The modulo repeats keys when a dictionary has fewer entries than there are hits, so a record
    // may be found more than once. The ids are therefore collected here without the check in
    // fetch_all.
    std::set<std::uint32_t> found;
    std::size_t fetches = 0;
    while (context->fetch_next()) {
        ++fetches;
        for (const std::uint32_t id : record_ids(*context->results(nullptr)))
            found.insert(id);
    }
    // Stopping at the budget is reported just like running out of combinations, so exhausted alone
    // does not tell a caller that every record was found.
    EXPECT_TRUE(context->exhausted());
    EXPECT_LE(fetches, Search_context_impl::combination_budget);
    // The first component turns fastest: the first cities' streets are all joined.
    for (const std::uint32_t r : records_with_key(street_city, cities.front().first))
        EXPECT_TRUE(found.count(r)) << r;
}

TEST_F(Street_search, records_near_a_point_are_those_of_the_shapes_found_there)
{
    const auto options = street_locator_options();
    const auto context = started_context();
    // The first and last of the 1000 records and one between them. The context is started but gets
    // no hits and no prepare, as a search by position needs neither.
    for (const std::uint32_t r : { 0u, 321u, 999u }) {
        const Grid_point& start = table_->shapes[r].parts.front().front();
        // Turns the grid position of the shape's first vertex into map coordinates: origin plus
        // grid steps times scale. The options must be those the locator was written with, or the
        // point would land elsewhere. The search then looks within two grid steps of it.
        const double x = options.shapes.x_origin + start.x * options.shapes.xy_scale;
        const double y = options.shapes.y_origin + start.y * options.shapes.xy_scale;
        std::shared_ptr<Record_cursor> cursor;
        ASSERT_TRUE(context->search_near(x, y, 2 * options.shapes.xy_scale, cursor));
        const auto ids = record_ids(*cursor);
        // Other segments may start or end at the same point, so the record is looked for anywhere
        // in the answer and not in first place.
        EXPECT_NE(std::find(ids.begin(), ids.end(), r), ids.end()) << r;
        // A crossing: the segments meeting there, and not the whole city.
        EXPECT_LE(ids.size(), 8u) << r;
    }
}

} // namespace Search_context_test
} // namespace Vexa_runtimecore::Geocoding::Testing
