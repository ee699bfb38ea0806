// The landmark search of 10^3 maneuver points over 10^5 landmarks of a point
// feature class in a mobile geodatabase (a tenth of a degree square, a
// threshold of 30 m): the search area, the envelope query and the geodetic
// match of every row, beside SpatiaLite's SpatialIndex query of the same
// grown areas over the same points (mod_spatialite, loaded into a
// connection of this process), which only counts the rows in each area.
// Peer time over engine time, and the growth of the process's peak resident
// size while each side runs (the engine first).

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "network_analyst/directions/recognition/Landmark_search.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Index_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"
#include "geodatabase/sqlite/initialize_geodatabase.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/geodetic/ellipse_and_sector/move_points_geodetic.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

// Runs the same point searches through the engine and through SpatiaLite. Both sides load the
// points of landmarks() and query around those of maneuvers(), so they differ only in storage and
// search. Each side is a static inside its benchmark, built when that benchmark is first called
// and after main has initialized the geodatabase. Peak memory belongs to the whole process, so
// registration order matters: the second side shows growth only above what the first has reached.
constexpr int landmark_count = 100'000;
constexpr int maneuver_count = 1'000;
constexpr double threshold = 30.0;

// Holds the database files of both sides. It is constructed before the sides, which are function
// statics, and so is destroyed after them.
Scratch_folder scratch("landmark_search_bench");

std::vector<Geo::Point_2D> random_points(int count, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> x(10.0, 10.1);
    std::uniform_real_distribution<double> y(50.0, 50.1);
    std::vector<Geo::Point_2D> points(static_cast<std::size_t>(count));
    for (Geo::Point_2D& point : points)
        point = { x(random), y(random) };
    return points;
}

const std::vector<Geo::Point_2D>& landmarks()
{
    // Made once and kept, so both sides read identical coordinates.
    static const std::vector<Geo::Point_2D> made = random_points(landmark_count, 173);
    return made;
}

const std::vector<Geo::Point_2D>& maneuvers()
{
    // A seed of its own keeps the maneuvers from repeating the first thousand landmarks.
    static const std::vector<Geo::Point_2D> made = random_points(maneuver_count, 174);
    return made;
}

double peak_resident_mb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

struct Engine_side
{
    Engine_side()
    {
        // Overwriting lets a file left by an earlier run be replaced.
        database
            = Gdb::Database::create(scratch.path_of("landmarks.geodatabase"), Gdb::Create_mode::overwrite_existing);
        Gdb::Table_definition definition;
        definition.set_name("Landmarks");
        definition.add_field(
            Gdb::Field_definition("ObjectID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition("Name", Gdb::Value_type::string, 32), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition::geometry("Shape", 513, 4326), Gdb::Add_field_mode::fail);
        // A landmark table of a mobile geodatabase has its spatial index.
        definition.add_index({ Gdb::Index_kind::spatial, "", { "Shape" } });
        const auto table = Gdb::create_table(database, definition);
        // One transaction covers all 100,000 rows. Without it SQLite would commit each insert
        // separately, and loading would take far longer.
        auto transaction = database->begin_transaction();
        transaction->begin();
        for (std::size_t k = 0; k < landmarks().size(); ++k)
            table->insert_row(
                { { "Shape", Gdb::Row_value(std::make_shared<Geo::Point>(landmarks()[k].x, landmarks()[k].y)) },
                    { "Name", Gdb::Row_value("L" + std::to_string(k)) } });
        transaction->commit();
        // Created after the commit, when all the rows are in the table.
        source = std::make_unique<Na::Landmark_source>(table, "Name", "", threshold);
    }

    // The matches of every maneuver.
    std::size_t search() const
    {
        std::size_t matched = 0;
        // One search object and one match serve all maneuvers. Each start gets a list of a single
        // point, and next is called until it returns false before the following start. The result
        // is the sum over the maneuvers.
        Na::Landmark_search search;
        Na::Landmark_match match;
        for (const Geo::Point_2D& at : maneuvers()) {
            search.start(*source, { { 0, std::make_shared<Geo::Point>(at.x, at.y), 0, 0.0, 0.0 } }, false);
            while (search.next(match))
                ++matched;
        }
        return matched;
    }

    std::shared_ptr<Gdb::Database> database;
    std::unique_ptr<Na::Landmark_source> source;
};

// Runs one or more statements separated by semicolons and ignores the rows they return, so a
// select serves here for its side effect. A failure ends the process, since timings over a
// half-built database would mean nothing.
void execute(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), error != nullptr ? error : "?");
        std::abort();
    }
}

// The same points through SpatiaLite's own metadata and index, and the
// areas the engine's search grows around each maneuver. Never closed:
// SpatiaLite's clean-up would reset the process's automatic extensions.
struct Spatialite_side
{
    Spatialite_side()
    {
        if (sqlite3_open(scratch.path_of("spatialite.db").c_str(), &db) != SQLITE_OK)
            std::abort();
        // SQLite refuses to load extensions until this is switched on for the connection.
        sqlite3_enable_load_extension(db, 1);
        char* error = nullptr;
        if (sqlite3_load_extension(db, "mod_spatialite", nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "mod_spatialite: %s\n", error != nullptr ? error : "?");
            std::abort();
        }
        // The order is required: AddGeometryColumn records the column in the metadata tables and
        // needs the pts table to exist.
        execute(db,
            "select InitSpatialMetadata(1); create table pts (id integer primary key, name text);"
            "select AddGeometryColumn('pts', 'geom', 4326, 'POINT', 'XY')");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into pts (name, geom) values (?, MakePoint(?, ?, 4326))", -1, &insert, nullptr);
        execute(db, "begin");
        for (std::size_t k = 0; k < landmarks().size(); ++k) {
            const std::string name = "L" + std::to_string(k);
            // SQLITE_TRANSIENT makes SQLite copy the text, because the binding outlasts the local
            // string.
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 2, landmarks()[k].x);
            sqlite3_bind_double(insert, 3, landmarks()[k].y);
            sqlite3_step(insert);
            // A statement that has been stepped must be reset before new values can be bound. The
            // next round overwrites all three bindings.
            sqlite3_reset(insert);
        }
        // The index is created after the commit, so it is built over the full table in one go.
        execute(db, "commit; select CreateSpatialIndex('pts', 'geom')");
        sqlite3_finalize(insert);
        // The inner select asks the index for the rows whose boxes meet the frame, and the outer
        // one counts them in pts. It is prepared once and kept, so parsing is not timed.
        sqlite3_prepare_v2(db,
            "select count(*) from pts where rowid in (select rowid from SpatialIndex where f_table_name = 'pts' "
            "and search_frame = BuildMbr(?, ?, ?, ?, 4326))",
            -1, &query, nullptr);
        const auto reference = Geo::Spatial_reference::create(4326);
        for (const Geo::Point_2D& at : maneuvers()) {
            Geo::Point_2D low = at;
            Geo::Point_2D high = at;
            // Moves the corners 45 m diagonally, to the south-west and north-east. The box then
            // reaches about 45 / 1.414 = 31.8 m to each side, just enough to hold the 30 m circle.
            // The areas are computed here, outside the timed search.
            Geo::move_points_geodetic(reference, &low, 1, 1.5 * threshold, 5.0 * M_PI / 4.0, 0);
            Geo::move_points_geodetic(reference, &high, 1, 1.5 * threshold, M_PI / 4.0, 0);
            areas.push_back({ low, high });
        }
    }

    std::size_t search() const
    {
        std::size_t found = 0;
        for (const auto& [low, high] : areas) {
            sqlite3_bind_double(query, 1, low.x);
            sqlite3_bind_double(query, 2, low.y);
            sqlite3_bind_double(query, 3, high.x);
            sqlite3_bind_double(query, 4, high.y);
            // count(*) gives exactly one row, with 0 for an empty area, so a single step is
            // enough.
            if (sqlite3_step(query) == SQLITE_ROW)
                found += static_cast<std::size_t>(sqlite3_column_int64(query, 0));
            // Needed before the next area can be bound.
            sqlite3_reset(query);
        }
        return found;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    // The low and high corners of each maneuver's area, in the order of maneuvers().
    std::vector<std::pair<Geo::Point_2D, Geo::Point_2D>> areas;
};

void engine_landmark_search(benchmark::State& state)
{
    // Built on the first call and before the peak is read, so loading counts neither as time nor
    // as growth.
    static const Engine_side side;
    const double before = peak_resident_mb();
    for (auto _ : state)
        benchmark::DoNotOptimize(side.search());
    state.counters["peak_rss_growth_mb"] = peak_resident_mb() - before;
    // One more search after the timed loop supplies the count.
    state.counters["matches"] = static_cast<double>(side.search());
    state.SetItemsProcessed(state.iterations() * maneuver_count);
}
BENCHMARK(engine_landmark_search)->Unit(benchmark::kMillisecond);

void spatialite_spatial_index_query(benchmark::State& state)
{
    static const Spatialite_side side;
    const double before = peak_resident_mb();
    for (auto _ : state)
        benchmark::DoNotOptimize(side.search());
    state.counters["peak_rss_growth_mb"] = peak_resident_mb() - before;
    // Can exceed the engine's matches: a box also holds points in its corners beyond 30 m, and no
    // distance is tested here.
    state.counters["rows_in_areas"] = static_cast<double>(side.search());
    state.SetItemsProcessed(state.iterations() * maneuver_count);
}
BENCHMARK(spatialite_spatial_index_query)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Comes before any database is created, since both sides are built only while the benchmarks
    // run.
    Gdb::initialize_geodatabase();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_landmark_search", "spatialite_spatial_index_query" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
