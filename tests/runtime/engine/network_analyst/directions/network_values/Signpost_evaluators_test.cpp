// Signposts of a real geodatabase beside routes read from fixtures: the
// statistics statement, the three-sequence match and the look-ahead on
// sequence 0, the position tolerance, ids above 2^31, the texts, rows no
// reader may trust, and long routes in statements of bounded length.

#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/network_values/Signpost_evaluators.h"
#include "network_analyst/support/expect_runtime_error.h"

#include "Scratch_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Signpost_evaluators_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using Texts = std::vector<std::string>;

// Matches the signposts of a geodatabase to the elements of a route and checks both the answers
// and the SQL used to get them. A cache is opened on a network, given a traversal and then asked
// for a signpost id per element, -1 standing for none; asking before a traversal is set throws.
// The four evaluators share one cache and turn its rows into an id, an exit name, branches and
// destinations. A trace on the database connection records the statements, so the tests can count
// how often each kind is sent.
std::unique_ptr<fixture_route::Loaded_route> load(const std::string& name, const std::string& file)
{
    return fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + "/" + file);
}

std::vector<std::int64_t> ids(Na::Signpost_cache& cache, std::size_t count)
{
    std::vector<std::int64_t> out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(cache.signpost_id(static_cast<std::int32_t>(i)));
    return out;
}

// Counts statements, not occurrences: a text that holds the part twice still adds one.
std::size_t count_containing(const std::vector<std::string>& texts, const std::string& part)
{
    return static_cast<std::size_t>(std::count_if(
        texts.begin(), texts.end(), [&](const std::string& text) { return text.find(part) != std::string::npos; }));
}

TEST(Signpost_cache, the_statistics_statement_quotes_names_that_need_it)
{
    EXPECT_EQ(Na::sequence_statistics_sql("Signposts_Streets"),
        "SELECT MIN(Sequence) AS New_sequence FROM Signposts_Streets UNION ALL SELECT MAX(Sequence) AS New_sequence "
        "FROM Signposts_Streets");
    EXPECT_EQ(Na::sequence_statistics_sql("Sign posts"),
        "SELECT MIN(Sequence) AS New_sequence FROM \"Sign posts\" UNION ALL SELECT MAX(Sequence) AS New_sequence "
        "FROM \"Sign posts\"");
    // The quote inside the name is doubled and the whole is wrapped in quotes, so the text after
    // it stays part of one identifier and does not start a second statement.
    EXPECT_EQ(Na::sequence_statistics_sql("x\" ; DROP TABLE GDB_Items; --"),
        "SELECT MIN(Sequence) AS New_sequence FROM \"x\"\" ; DROP TABLE GDB_Items; --\" UNION ALL SELECT "
        "MAX(Sequence) AS New_sequence FROM \"x\"\" ; DROP TABLE GDB_Items; --\"");
}

TEST(Signpost_cache, signposts_whose_sequences_follow_the_route)
{
    const auto route = load("signposts_sequences", "signposts.json");
    // Shared ownership, because the four evaluators below are all built on this one cache.
    auto cache = std::make_shared<Na::Signpost_cache>();
    expect_runtime_error("Route must be set before accessing signpost data.", [&] { cache->signpost_id(1); });
    // Created before open, so that the statistics statement sent by open is recorded.
    geodatabase_test::Sql_trace trace(route->streets.city.database->connection());
    ASSERT_TRUE(cache->open(route->streets.network));
    EXPECT_EQ(count_containing(trace.texts(), Na::sequence_statistics_sql("Signposts_Streets")), 1u);
    // The smallest sequence is -3, so the largest, 10^9, is kept.
    EXPECT_EQ(cache->maximum_sequence(), 1'000'000'000);
    cache->set_traversal(*route->traversal);
    // Cleared after set_traversal, so the edge statement counted below was sent by the id reads
    // themselves; six reads cause one statement.
    trace.clear();
    // 1 over edges 1-3 at element 2, 5 within 1e-6 of its ends at 3, the id
    // above 2^31 over edges 3-5 at 4; 2 (10^9 sequences) and 4 (the middle
    // of edge 2) nowhere.
    EXPECT_EQ(ids(*cache, 6), (std::vector<std::int64_t> { -1, -1, 1, 5, 3'000'000'000, -1 }));
    const std::string table = std::to_string(route->streets.network->get_table_id_for_source(0));
    // One class id per edge id, repeats included: five edges of the same source give the same
    // table id five times.
    const std::string classes = table + "," + table + "," + table + "," + table + "," + table;
    EXPECT_EQ(count_containing(trace.texts(), "EdgeFID IN (1,2,3,4,5) AND +EdgeFCID IN (" + classes + ")"), 1u)
        << testing::PrintToString(trace.texts());
    EXPECT_EQ(count_containing(trace.texts(), "SignpostID IN ("), 1u);

    Na::Signpost_evaluator sign_id(cache);
    Na::Signpost_exit_evaluator exit_name(cache);
    Na::Branch_evaluator branch(cache);
    Na::Destination_evaluator destination(cache);
    std::int32_t id = 0;
    sign_id.integer_value(4, id);
    // The evaluator's value has 32 bits while the cache keeps 64. The cast wraps 3000000000 to
    // 3000000000 - 4294967296 = -1294967296, and the evaluator is expected to give the same.
    EXPECT_EQ(id, static_cast<std::int32_t>(3'000'000'000LL));
    sign_id.integer_value(0, id);
    EXPECT_EQ(id, -1);
    std::string text;
    Texts list;
    exit_name.string_value(2, text);
    EXPECT_EQ(text, "12B");
    // Branch1 has no direction field, so it is no branch.
    branch.string_list_value(2, list);
    EXPECT_EQ(list, Texts { "I-95 N" });
    destination.string_list_value(2, list);
    // The empty second destination stays in the list, so a caller has to expect empty entries.
    EXPECT_EQ(list, (Texts { "Boston", "" }));
    // An empty branch stays empty, whatever its direction.
    branch.string_list_value(3, list);
    EXPECT_EQ(list, Texts { "" });
    destination.string_list_value(3, list);
    EXPECT_EQ(list, (Texts { "Quincy", "" }));
    exit_name.string_value(4, text);
    // Element 4 has a signpost with an empty exit name; element 5 has none and gives an empty list
    // below.
    EXPECT_EQ(text, "");
    branch.string_list_value(5, list);
    EXPECT_TRUE(list.empty());
    // The texts of all three signposts come from one statement, however many evaluators and
    // elements ask for them, and the large id appears in it unwrapped.
    EXPECT_EQ(count_containing(trace.texts(), "OBJECTID IN (1,5,3000000000)"), 1u);
}

TEST(Signpost_cache, sequences_from_zero_look_ten_elements_ahead)
{
    const auto route = load("signposts_from_zero", "signposts_from_zero.json");
    Na::Signpost_cache cache;
    ASSERT_TRUE(cache.open(route->streets.network));
    EXPECT_EQ(cache.maximum_sequence(), 0);
    cache.set_traversal(*route->traversal);
    EXPECT_EQ(ids(cache, 6), (std::vector<std::int64_t> { -1, -1, 1, -1, -1, -1 }));
    // A signposts table without ExitName gives empty exit names.
    const Na::Signpost_cache::Texts* texts = cache.signpost_texts(2);
    // The pointer is null for an element without signpost, so it is checked before it is read.
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->exit_name, "");
    EXPECT_EQ(texts->branches, Texts { "I-95 N" });
}

TEST(Signpost_cache, a_sequence_column_holding_text_gives_no_signpost)
{
    const auto route = load("signposts_text", "signposts_text_sequence.json");
    Na::Signpost_cache cache;
    // The table exists, so open succeeds; unusable sequences show up later as a maximum of 0 and
    // no matches.
    ASSERT_TRUE(cache.open(route->streets.network));
    EXPECT_EQ(cache.maximum_sequence(), 0);
    cache.set_traversal(*route->traversal);
    // Parentheses matter here: they make six entries of -1, where braces would make the two
    // entries 6 and -1.
    EXPECT_EQ(ids(cache, 6), (std::vector<std::int64_t>(6, -1)));
}

TEST(Signpost_cache, a_network_without_signposts)
{
    const auto route = load("signposts_none", "forks.json");
    Na::Signpost_cache cache;
    EXPECT_FALSE(cache.open(route->streets.network));
    // A traversal may be set even though open returned false; reads then answer -1 and null and do
    // not throw.
    cache.set_traversal(*route->traversal);
    EXPECT_EQ(cache.signpost_id(2), -1);
    EXPECT_EQ(cache.signpost_texts(2), nullptr);
}

TEST(Signpost_cache, long_routes_read_in_statements_of_bounded_length)
{
    const auto route = load("signposts_long", "signposts.json");
    // The route over and over, 3 * 10^5 elements.
    const std::vector<Na::Traversal_element> leg = route->traversal->elements;
    std::vector<Na::Traversal_element> elements;
    for (int round = 0; round < 50'000; ++round)
        elements.insert(elements.end(), leg.begin(), leg.end());
    route->traversal->elements = elements;
    Na::Signpost_cache cache;
    geodatabase_test::Sql_trace trace(route->streets.city.database->connection());
    ASSERT_TRUE(cache.open(route->streets.network));
    cache.set_traversal(*route->traversal);
    const std::vector<std::int64_t> found = ids(cache, elements.size());
    const std::int64_t expected[] = { -1, -1, 1, 5, 3'000'000'000, -1 };
    // The six answers repeat with the route, hence the remainder. ASSERT stops at the first
    // mismatch, where EXPECT could report up to 300000 of them.
    for (std::size_t i = 0; i < found.size(); ++i)
        ASSERT_EQ(found[i], expected[i % 6]) << i;
    // 250 000 elements on edges: 500 statements of at most 500 ids.
    EXPECT_EQ(count_containing(trace.texts(), "EdgeFID IN ("), 500u);
    ASSERT_NE(cache.signpost_texts(2), nullptr);
    EXPECT_EQ(cache.signpost_texts(2)->exit_name, "12B");
    // Half of the elements, 150000, have a signpost, but they share three ids, so one statement
    // fetches the texts.
    EXPECT_EQ(count_containing(trace.texts(), "OBJECTID IN ("), 1u);
}

} // namespace Signpost_evaluators_test
