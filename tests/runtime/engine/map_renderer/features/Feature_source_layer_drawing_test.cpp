// The rows a feature layer hands to a canvas pass: for random definition
// expressions, time extents and pass regions over a generated table, the
// ids of the items it submits equal the ids the sqlite3 tool selects with
// the same filters written by hand.

#include "Cache_fixture.h"
#include "common/text/number_text.h"
#include "map_renderer/canvas/Render_properties.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/features/Transaction.h"

#include <cmath>
#include <random>
#include <set>

namespace Feature_source_layer_drawing_test {

using namespace feature_cache_test;
using Item = Mr::Canvas_layer::Item;
// One day in milliseconds, the unit of both the rows' dates and the time extents here.
constexpr std::int64_t day = 86400000;

// Keeps each submitted item's point.
struct Recording_queue : Item::Queue
{
    void submit(const std::shared_ptr<Item>& item) override { items.push_back(item); }
    // Hands out a fresh item each time, so an item recorded by submit is never refilled and its
    // geometry can still be read after draw_items returns.
    std::shared_ptr<Item> acquire() override { return std::make_shared<Item>(); }
    std::vector<std::shared_ptr<Item>> items;
};

std::string number(double value)
{
    std::string text;
    Vexa_runtimecore::Common::append_shortest_double(value, text);
    return text;
}

// Fixture that fills a table with 200 points and remembers their generated coordinates and ids, so
// that an item, read back only as a geometry, can be traced to its row.
struct Drawn_rows : ::testing::Test
{
    void SetUp() override
    {
        // Both time fields name T, so a row stands for one instant, not a span.
        const std::string keys = R"(,"timeInfo":{"startTimeField":"T","endTimeField":"T"},)"
                                 R"("drawingInfo":{"renderer":{"type":"simple","symbol":)"
                                 R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[1,2,3,255],"size":4}}})";
        source = cache->add_feature_source(parsed(point_layer_json("Points", keys,
                                               { field_json("T", "vexaFieldTypeDate", ",\"nullable\":true"),
                                                   field_json("X", "vexaFieldTypeDouble"),
                                                   field_json("Y", "vexaFieldTypeDouble") })),
            0);
        // The fixed seed repeats the same table on each run.
        std::mt19937 random(158);
        std::uniform_real_distribution<double> coordinate(0, 100);
        Cache::Transaction transaction(*cache);
        for (int i = 0; i < 200; ++i) {
            const double x = coordinate(random);
            const double y = coordinate(random);
            Gdb::Row_values row = point_row(x, y, "r" + std::to_string(i));
            row["COUNT"] = Gdb::Row_value(std::int32_t(i % 17));
            // X and Y repeat the point's coordinates as plain columns, which lets the SQL clauses
            // filter by position without reading the geometry.
            row["X"] = Gdb::Row_value(x);
            row["Y"] = Gdb::Row_value(y);
            // Every eleventh row has no date: SQL comparisons with NULL are not true, so any time
            // bound drops it. The others lie six hours apart, from i = 1 at 0.25 days to i = 199
            // at 49.75 days.
            if (i % 11 != 0)
                row["T"] = Gdb::Row_value(Vexa_runtimecore::Common::Date_time(i * day / 4));
            points.push_back({ x, y, source->add_row(row, true) });
        }
        // The sqlite3 tool reads the file on its own and sees only committed rows.
        transaction.commit();
        layer->initialize(source, nullptr);
        ASSERT_NE(layer->renderer(), nullptr);
        ASSERT_TRUE(layer->time_aware());
    }
    std::set<std::int64_t> drawn(const Vexa_runtimecore::Geometry::Envelope_2D& region, const Mr::Time_extent& time)
    {
        return drawn_in({ region }, time);
    }
    std::set<std::int64_t> drawn_in(
        const std::vector<Vexa_runtimecore::Geometry::Envelope_2D>& regions, const Mr::Time_extent& time)
    {
        const auto properties = Mr::Canvas_layer::Render_properties::create();
        properties->time_extent = time;
        Recording_queue queue;
        layer->draw_items(queue, *properties, regions);
        // A set hides a row submitted twice; the test with overlapping regions counts the queue's
        // items instead.
        std::set<std::int64_t> ids;
        for (const auto& item : queue.items) {
            Vexa_runtimecore::Geometry::Envelope_2D at;
            item->geometry->query_envelope_2D(at);
            // A point's envelope has no extent, so its minimum corner is the point itself.
            ids.insert(id_near(at.xmin, at.ymin));
            EXPECT_FALSE(item->selected);
        }
        return ids;
    }
    std::set<std::int64_t> selected_by_tool(const std::string& where_clause) const
    {
        return points_selected_by_tool(path, where_clause);
    }
    // Must stay declared before the cache, whose initializer uses it.
    std::filesystem::path path = geodatabase_test::scratch_path("drawn.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
    std::shared_ptr<Cache::Feature_source> source;
    std::shared_ptr<Mr::Feature_source_layer> layer = Mr::Feature_source_layer::create(nullptr);
    // The id of the generated point nearest to (x, y): the file keeps
    // coordinates on its own grid.
    std::int64_t id_near(double x, double y) const
    {
        const Point* nearest = &points.front();
        for (const Point& p : points)
            if (std::hypot(p.x - x, p.y - y) < std::hypot(nearest->x - x, nearest->y - y))
                nearest = &p;
        // A larger distance means that the item's geometry is none of the generated points.
        EXPECT_LT(std::hypot(nearest->x - x, nearest->y - y), 1e-3);
        return nearest->id;
    }
    struct Point
    {
        double x, y;
        std::int64_t id;
    };
    std::vector<Point> points;
};

TEST_F(Drawn_rows, equal_what_sqlite_selects_for_the_same_definition_time_and_envelope)
{
    const char* definitions[] = { "", "COUNT > 8", "COUNT % 3 = 1", "NAME LIKE 'r1%'", "COUNT BETWEEN 2 AND 5 OR COUNT = 16" };
    std::mt19937 random(2026);
    // A corner of at most 55 plus a size of at most 45 keeps each region within the table's 0 to
    // 100.
    std::uniform_real_distribution<double> corner(0, 55);
    std::uniform_real_distribution<double> size(20, 45);
    std::uniform_int_distribution<std::int64_t> quarter_days(-10, 60);
    int compared = 0;
    for (const char* definition : definitions) {
        layer->set_definition_expression(definition);
        for (int round = 0; round < 4; ++round) {
            const double xmin = corner(random);
            const double ymin = corner(random);
            const Vexa_runtimecore::Geometry::Envelope_2D region(xmin, ymin, xmin + size(random), ymin + size(random));
            Mr::Time_extent time;
            // Round 0 has only an end, round 1 only a start, and rounds 2 and 3 have both. The
            // extra millisecond keeps a start, and an end derived from it, off the rows'
            // quarter-day grid, so no row sits on such a bound. The end falls 5 to 40 days after
            // the start: with -10 drawn it is -5 + 10 days.
            if (round != 0)
                time.start = quarter_days(random) * day / 4 + 1;
            if (round != 1)
                time.end = time.start == Mr::Time_extent().start ? 30 * day
                                                                : time.start + quarter_days(random) * day / 2 + 10 * day;
            std::string clause = "X >= " + number(region.xmin) + " AND X <= " + number(region.xmax)
                + " AND Y >= " + number(region.ymin) + " AND Y <= " + number(region.ymax);
            // The file's dates compare as Julian days, and 2440587.5 is the Unix epoch. A
            // millisecond is about 1.2e-8 days, well above the spacing of doubles of this size, so
            // the offset survives the conversion.
            if (time.start != Mr::Time_extent().start)
                clause += " AND \"T\" > " + number(static_cast<double>(time.start) / day + 2440587.5);
            if (time.end != Mr::Time_extent().end)
                clause += " AND \"T\" < " + number(static_cast<double>(time.end) / day + 2440587.5);
            // Without the parentheses, the OR in the last definition would let rows with COUNT =
            // 16 in from outside the region and time.
            if (*definition != '\0')
                clause += std::string(" AND (") + definition + ")";
            const std::set<std::int64_t> expected = selected_by_tool(clause);
            EXPECT_EQ(drawn(region, time), expected) << clause;
            compared += expected.empty() ? 0 : 1;
        }
    }
    // The filters select something most of the time, so the sets compare
    // real rows.
    EXPECT_GE(compared, 12);
}

TEST_F(Drawn_rows, several_regions_read_only_the_rows_inside_one_of_them)
{
    // Two corners and a strip of a partial redraw: as one envelope they
    // would cover the whole table.
    const std::vector<Vexa_runtimecore::Geometry::Envelope_2D> regions { { 0, 0, 20, 20 }, { 80, 75, 100, 100 },
        { 40, 0, 45, 100 } };
    std::string clause;
    for (const auto& r : regions)
        clause += std::string(clause.empty() ? "" : " OR ") + "(X >= " + number(r.xmin) + " AND X <= " + number(r.xmax)
            + " AND Y >= " + number(r.ymin) + " AND Y <= " + number(r.ymax) + ")";
    const std::set<std::int64_t> expected = selected_by_tool(clause);
    // The regions cover 1400 of 10000 square units, so about 28 of the 200 rows are expected; near
    // 200 would mean that the regions no longer tell rows apart.
    ASSERT_GE(expected.size(), 10u);
    ASSERT_LT(expected.size(), 100u);
    EXPECT_EQ(drawn_in(regions, {}), expected);
    // Regions overlapping each other still hand each row over once.
    Recording_queue queue;
    layer->draw_items(queue, *Mr::Canvas_layer::Render_properties::create(), { { 0, 0, 30, 30 }, { 10, 10, 40, 40 } });
    // Compares counts, not sets, so a row in the shared square from 10 to 30 that was submitted
    // twice would fail. The first clause needs no lower bounds because coordinates start at 0.
    EXPECT_EQ(queue.items.size(),
        selected_by_tool("(X <= 30 AND Y <= 30) OR (X BETWEEN 10 AND 40 AND Y BETWEEN 10 AND 40)").size());
}

TEST_F(Drawn_rows, nothing_is_drawn_without_a_renderer_or_outside_the_table)
{
    EXPECT_TRUE(drawn({ 200, 200, 300, 300 }, {}).empty());
    // Shows that this region holds rows, so the empty result after the renderer is removed comes
    // from its absence.
    EXPECT_FALSE(drawn({ 0, 0, 50, 50 }, {}).empty());
    layer->set_renderer(nullptr);
    EXPECT_TRUE(drawn({ 0, 0, 50, 50 }, {}).empty());
}

// The database's error comes when the text is set; the text stays, and the
// passes draw no row until it is replaced.
TEST_F(Drawn_rows, a_definition_that_is_not_sql_fails_when_set_and_draws_nothing)
{
    // An incomplete expression, an unknown column, and a valid filter followed by a second
    // statement. The last must be refused whole; the non-empty draw at the end also shows that the
    // rows outlived it.
    for (const char* text : { "COUNT >", "NOSUCH = 2", "COUNT > 0; DELETE FROM Points" }) {
        EXPECT_THROW(layer->set_definition_expression(text), Vexa_runtimecore::Common::Exception) << text;
        ASSERT_NE(layer->definition_expression(), nullptr);
        EXPECT_EQ(*layer->definition_expression(), text);
        EXPECT_TRUE(layer->definition_fails());
        EXPECT_TRUE(drawn({ 0, 0, 50, 50 }, {}).empty()) << text;
    }
    layer->set_definition_expression({});
    EXPECT_FALSE(layer->definition_fails());
    EXPECT_FALSE(drawn({ 0, 0, 50, 50 }, {}).empty());
}

} // namespace Feature_source_layer_drawing_test
