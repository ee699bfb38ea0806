// The graphics container label data source reading 100,000 point graphics
// (TALLYFORM_LABEL_SOURCE_BENCH_GRAPHICS sets another count) through a where
// clause, beside SQLite stepping the same filter over a table of the same
// attributes. The source does more per graphic than the statement: it checks
// visibility, wraps each point into the view of a wrapping world, measures
// the symbol and evaluates the label text.
#include "support/Ratio_reporter.h"

#include "geometry/model/Point.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Feature_data_2D_.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_container_label_data_source.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/labels/Label_extent_2D.h"
#include "map_renderer/symbols/Label_text_symbol_impl.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// 100,000 unless TALLYFORM_LABEL_SOURCE_BENCH_GRAPHICS says otherwise.
int graphic_count()
{
    // The variable is read once, on the first call, so the data, the spacing in x_of and the item
    // counts all use one number. Unset, non-numeric, zero and negative values all fall back to
    // 100,000, since atoi gives 0 for text without a leading number.
    static const int count = [] {
        const char* text = std::getenv("TALLYFORM_LABEL_SOURCE_BENCH_GRAPHICS");
        const int given = text != nullptr ? std::atoi(text) : 0;
        return given > 0 ? given : 100000;
    }();
    return count;
}

constexpr double world_width = 360;
// One text filters both sides, so the attribute names and the column names must stay equal. Rank
// passes for half of the graphics and kind for two in three; as 100 and 3 share no factor, about a
// third pass both (33,333 of 100,000).
constexpr const char* where_clause = "RANK > 49 AND KIND = 'town'";

// Graphic i: rank i % 100, every third a "city", spread over three worlds
// so that two in three points are wrapped into the view.
double x_of(int i)
{
    // With 100,000 graphics, i = 0 gives −540, i = 25,000 gives −270 and the last just under 540.
    // A point at −270 lies one world to the left and appears in the view at 90. The literal 1080.0
    // makes the whole product floating point, so a large count can't overflow an int.
    return -540 + 1080.0 * i / graphic_count();
}
double y_of(int i)
{
    // Runs from −80 to 79, inside the view's −90 to 90, so no graphic is lost for its latitude.
    return -80 + (i % 160);
}
std::string kind_of(int i)
{
    // i = 50 is a town of rank 50 and passes the filter; i = 51 has rank 51 but is a city and
    // fails.
    return i % 3 == 0 ? "city" : "town";
}

struct Source_fixture
{
    // The member initializers below have run by the time this body starts, so layer and
    // label_class already exist here.
    Source_fixture()
    {
        auto symbol = std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::circle, 8.0f, Color(0, 0, 0, 255));
        for (int i = 0; i < graphic_count(); ++i) {
            auto graphic = Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(x_of(i), y_of(i)));
            graphic->set_attribute("NAME", Variant("place " + std::to_string(i)));
            // Stored as a double to match the REAL column that SQLite compares.
            graphic->set_attribute("RANK", Variant(double(i % 100)));
            graphic->set_attribute("KIND", Variant(kind_of(i)));
            layer->add_graphic(graphic);
        }
        label_class->set_where_clause(where_clause);
    }

    // Must stay declared before source, whose initializer uses it: members are initialized in
    // order of declaration.
    std::shared_ptr<Graphics_layer> layer = Graphics_layer::create(nullptr, 1);
    std::shared_ptr<Graphics_container_label_data_source> source
        = std::make_shared<Graphics_container_label_data_source>(layer);
    std::shared_ptr<Labeling::Label_class_> label_class = std::make_shared<Labeling::Label_class_>(
        std::make_shared<Label_text_symbol_impl<Texture_font_symbol>>(), "[NAME]");
    // The view spans exactly one world, −180 to 180, and world_width is the step by which a point
    // outside it is shifted. Both have to be in the units of x_of.
    std::shared_ptr<const Labeling::Extent> view = std::make_shared<Label_extent_2D>(
        Region_pair::of(Geometry::Envelope_2D(-180, -90, 180, 90)), 1000.0f, 1.0, 0.0f, world_width);
};

void source_read_next(benchmark::State& state)
{
    Source_fixture fixture;
    Labeling::Feature_data_2D_ record;
    std::int64_t read = 0;
    for (auto _ : state) {
        // The loop below drains the query, so each iteration has to begin a new one. Its set-up is
        // therefore part of the measured time.
        fixture.source->begin_query(fixture.label_class, fixture.view, {}, nullptr);
        read = 0;
        while (fixture.source->next_feature(record))
            ++read;
        benchmark::DoNotOptimize(read);
    }
    state.counters["features"] = static_cast<double>(read);
    // Counts the graphics examined, not those returned, as sqlite_step does. Otherwise the two
    // rates would not be comparable.
    state.SetItemsProcessed(state.iterations() * graphic_count());
}

void sqlite_step(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE g(id INTEGER PRIMARY KEY, x REAL, y REAL, NAME TEXT, RANK REAL, KIND TEXT)", nullptr,
        nullptr, nullptr);
    // One transaction around all the inserts; without it every insert would be committed on its
    // own and the set-up would slow down.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO g VALUES(?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < graphic_count(); ++i) {
        const std::string name = "place " + std::to_string(i);
        const std::string kind = kind_of(i);
        sqlite3_bind_int(insert, 1, i + 1);
        sqlite3_bind_double(insert, 2, x_of(i));
        sqlite3_bind_double(insert, 3, y_of(i));
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
        // depend on the local string.
        sqlite3_bind_text(insert, 4, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 5, double(i % 100));
        sqlite3_bind_text(insert, 6, kind.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A stepped statement must be reset before new values can be bound to it. Old bindings
        // survive a reset, but all six are overwritten each time.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    // No index covers RANK or KIND, so the statement scans the whole table, as the source goes
    // through all its graphics.
    const std::string sql = std::string("SELECT id, x, y, NAME FROM g WHERE ") + where_clause;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr);
    std::int64_t read = 0;
    for (auto _ : state) {
        read = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Fetching the columns makes SQLite decode each row it returns, rather than just count
            // it.
            benchmark::DoNotOptimize(sqlite3_column_int(select, 0));
            benchmark::DoNotOptimize(sqlite3_column_double(select, 1));
            benchmark::DoNotOptimize(sqlite3_column_double(select, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(select, 3));
            ++read;
        }
        // Rewinds the statement, so the next iteration starts from the first row without preparing
        // it again.
        sqlite3_reset(select);
    }
    state.counters["features"] = static_cast<double>(read);
    state.SetItemsProcessed(state.iterations() * graphic_count());
    // Finalize comes before close: sqlite3_close refuses to close a connection that still has a
    // prepared statement.
    sqlite3_finalize(select);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(source_read_next)->Unit(benchmark::kMillisecond);
BENCHMARK(sqlite_step)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    std::puts("The label data source also wraps each point into the view of a wrapping world, checks visibility,\n"
              "measures the symbol and evaluates the label text; SQLite only steps the filter. Aim: ratio >= 0.8.\n"
              "TALLYFORM_LABEL_SOURCE_BENCH_GRAPHICS sets the count (100 000).");
    benchmark::Initialize(&argc, argv);
    // The pair is matched by name, so these strings must follow the names of the two benchmark
    // functions. The ratio is taken from CPU time, not wall time.
    Ratio_reporter reporter({ { "source_read_next", "sqlite_step" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
