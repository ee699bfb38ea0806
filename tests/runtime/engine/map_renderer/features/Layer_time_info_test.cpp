// Time filters as where clauses: their texts, and what they select from a
// cache table whose time field names are hostile, checked against what the
// sqlite3 tool selects with those names quoted by hand.

#include "Cache_fixture.h"
#include "geodatabase/tables/Query_filter.h"
#include "map_renderer/features/Layer_time_info.h"

#include <limits>
#include <set>

namespace Layer_time_info_test {

using namespace feature_cache_test;
using Mr::Time_extent;
constexpr std::int64_t open_start = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t open_end = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t day = 86400000;

Mr::Layer_time_info read(const std::string& json)
{
    Mr::Layer_time_info info;
    info.read_time_fields(*parsed(json));
    return info;
}

TEST(Layer_time_info, writes_overlap_clauses_with_quoted_names_and_exact_julian_days)
{
    struct Case
    {
        const char* time_info;
        Time_extent extent;
        const char* clause;
    };
    const Case cases[] = {
        { R"({"startTimeField":"t"})", { 0, open_end }, R"("t" > 2440587.5)" },
        { R"({"startTimeField":"s","endTimeField":"e"})", { day, 2 * day }, R"(("e" > 2440588.5) AND ("s" < 2440589.5))" },
        { R"({"startTimeField":"s","endTimeField":"e"})", { open_start, day }, R"("s" < 2440588.5)" },
        // A non-string end leaves it empty: the start serves both bounds.
        { R"({"startTimeField":"s","endTimeField":7})", { 0, day }, R"(("s" > 2440587.5) AND ("s" < 2440588.5))" },
        { R"({"endTimeField":"e"})", { 0, open_end }, R"("e" > 2440587.5)" },
        // Six hours after the epoch: a quarter of a day past the Julian
        // day's noon start, not the whole day before it.
        { R"({"startTimeField":"t"})", { day / 4, open_end }, R"("t" > 2440587.75)" },
        { R"({"startTimeField":"t"})", { -1, open_end }, R"("t" > 2440587.4999999884)" },
        { R"({"startTimeField":"s","endTimeField":"e"})", { open_start, open_end }, "" },
        { R"({"startTimeField":null,"endTimeField":[]})", { 0, day }, "" },
        { R"({})", { 0, day }, "" },
        { R"({"startTimeField":"t) OR (1=1"})", { 0, open_end }, R"("t) OR (1=1" > 2440587.5)" },
        { R"({"startTimeField":"a\"b"})", { 0, open_end }, R"("a""b" > 2440587.5)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.time_info).time_where_clause(c.extent), c.clause) << c.time_info;
}

TEST(Layer_time_info, a_name_that_is_not_a_string_keeps_the_name_read_before)
{
    Mr::Layer_time_info info = read(R"({"startTimeField":"s","endTimeField":"e"})");
    info.read_time_fields(*parsed(R"({"startTimeField":1,"endTimeField":{}})"));
    EXPECT_EQ(info.start_time_field(), "s");
    EXPECT_EQ(info.end_time_field(), "e");
}

// A table whose date columns are s, "s) OR (1=1" and a"b, each row holding
// different times in them, so a clause that reaches the wrong column (or
// every row) selects another set.
struct Hostile_names : ::testing::Test
{
    void SetUp() override
    {
        const std::string date = "vexaFieldTypeDate";
        source = cache->add_feature_source(parsed(point_layer_json("Points", {},
                                               { field_json("s", date, ",\"nullable\":true"),
                                                   field_json("s) OR (1=1", date, ",\"nullable\":true"),
                                                   field_json("a\"b", date, ",\"nullable\":true") })),
            0);
        for (int i = 0; i < 24; ++i) {
            Gdb::Row_values row = point_row(i % 10, i / 10, "r" + std::to_string(i));
            // Quarter-day steps, so the fraction of the Julian day matters.
            row.emplace("s", Gdb::Row_value(Vexa_runtimecore::Common::Date_time(i * day / 4)));
            row.emplace("s) OR (1=1", Gdb::Row_value(Vexa_runtimecore::Common::Date_time((23 - i) * day / 4)));
            row.emplace("a\"b", Gdb::Row_value(Vexa_runtimecore::Common::Date_time(((i * 7) % 24) * day / 4)));
            source->add_row(row, true);
        }
    }
    std::set<std::int64_t> selected(const std::string& where_clause)
    {
        Gdb::Query_filter filter;
        filter.set_where_clause(where_clause);
        Gdb::Row_cursor cursor = source->query(filter);
        std::set<std::int64_t> ids;
        while (cursor->next_row())
            ids.insert(cursor->get_object_id());
        return ids;
    }
    std::set<std::int64_t> tool_selected(const std::string& where_clause) const
    {
        return points_selected_by_tool(path, where_clause);
    }
    std::filesystem::path path = geodatabase_test::scratch_path("time.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
    std::shared_ptr<Cache::Feature_source> source;
};

TEST_F(Hostile_names, select_the_rows_sqlite_selects_through_the_quoted_name)
{
    const Time_extent extent { 2 * day + day / 4, 4 * day };
    struct Case
    {
        const char* time_info;
        const char* quoted;
    };
    const Case cases[] = {
        { R"({"startTimeField":"s) OR (1=1"})", R"("s) OR (1=1")" },
        { R"({"startTimeField":"a\"b"})", R"("a""b")" },
        { R"({"startTimeField":"s"})", R"("s")" },
    };
    const std::set<std::int64_t> of_s = tool_selected("(\"s\" > 2440589.75) AND (\"s\" < 2440591.5)");
    for (const Case& c : cases) {
        const std::string clause = read(c.time_info).time_where_clause(extent);
        const std::string by_hand
            = "(" + std::string(c.quoted) + " > 2440589.75) AND (" + c.quoted + " < 2440591.5)";
        EXPECT_EQ(clause, by_hand);
        const std::set<std::int64_t> ids = selected(clause);
        EXPECT_EQ(ids, tool_selected(by_hand)) << c.time_info;
        EXPECT_FALSE(ids.empty()) << c.time_info;
        EXPECT_LT(ids.size(), 24u) << c.time_info;
        if (std::string(c.quoted) != "\"s\"") {
            EXPECT_NE(ids, of_s) << c.time_info;
        }
    }
}

} // namespace Layer_time_info_test
