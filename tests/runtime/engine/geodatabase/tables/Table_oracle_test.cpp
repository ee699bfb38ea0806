// Searches checked against the sqlite3 tool on the same file, and a
// GeoPackage made by ogr2ogr edited through a table and read back by GDAL.

#include "Tables_fixture.h"
#include "tool_runner.h"

#include "geodatabase/schema/table_schema.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"

#include <fstream>
#include <random>

namespace Table_oracle_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

// Coordinates on a quarter grid: SQLite's R*Tree keeps them exactly, and
// shapes touch each other and the search boxes often.
double quarter(std::mt19937& random, int range)
{
    // Draws a whole number from 0 to range * 4, both ends included, and divides by 4. With range
    // 50 the result runs from 0 to 50 in steps of 0.25, and a draw of 49 gives 12.25.
    return std::uniform_int_distribution<int>(0, range * 4)(random) / 4.0;
}

std::string box_wkt(double xmin, double ymin, double xmax, double ymax)
{
    // std::to_string writes six decimals, which is enough for a quarter: 12.25 becomes "12.250000"
    // and loses nothing on the way into WKT or SQL.
    auto t = [](double v) { return std::to_string(v); };
    // The ring goes up the left side, along the top, down the right side and back, and repeats its
    // first corner, since a WKT polygon ring has to be closed.
    return "POLYGON ((" + t(xmin) + " " + t(ymin) + "," + t(xmin) + " " + t(ymax) + "," + t(xmax) + " " + t(ymax) + ","
        + t(xmax) + " " + t(ymin) + "," + t(xmin) + " " + t(ymin) + "))";
}

class Search_oracle : public Tables_fixture
{
protected:
    // A feature class with its shape's bounds kept in four number columns,
    // so the sqlite3 tool can test the shapes exactly.
    void make(const std::string& name, std::int32_t type, int rows, std::mt19937& random)
    {
        Gdb::Table_definition definition;
        definition.set_name(name);
        definition.add_field(
            Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
        for (const char* bound : { "X0", "Y0", "X1", "Y1" })
            definition.add_field(Gdb::Field_definition(bound, Gdb::Value_type::float64, 0), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition::geometry("Shape", type, 4326), Gdb::Add_field_mode::fail);
        database->create_table_schema(definition);
        {
            // This scope ends before the index is made, so the table object and the insert
            // transaction are gone by the time the second transaction begins.
            auto table = Gdb::Table::open(database, name);
            auto transaction = database->begin_transaction();
            transaction->begin();
            for (int i = 0; i < rows; ++i) {
                const double x = quarter(random, 1000);
                const double y = quarter(random, 1000);
                // Points get no width or height, so X1 equals X0 and Y1 equals Y0. Boxes get 0.25
                // to 20.25 on each side; the added 0.25 keeps a draw of 0 from making a polygon
                // without area.
                const double w = type == 513 ? 0 : 0.25 + quarter(random, 20);
                const double h = type == 513 ? 0 : 0.25 + quarter(random, 20);
                const std::string wkt = type == 513 ? "POINT (" + std::to_string(x) + " " + std::to_string(y) + ")"
                                                    : box_wkt(x, y, x + w, y + h);
                // The columns and the WKT come from the same x, y, w and h. The exact query in
                // tool_ids trusts that agreement, so a change to one must be made to the other.
                table->insert_row(
                    { { "X0", Gdb::Row_value(x) }, { "Y0", Gdb::Row_value(y) }, { "X1", Gdb::Row_value(x + w) },
                        { "Y1", Gdb::Row_value(y + h) }, { "Shape", Gdb::Row_value(shape(wkt)) } });
            }
            transaction->commit();
        }
        // Filled in one transaction: row by row it would commit each one.
        auto transaction = database->begin_transaction();
        transaction->begin();
        // The index is created after the rows exist, so its entries come from shapes that are
        // already stored.
        Gdb::create_index(database->schema_access(), name, { Gdb::Index_kind::spatial, "", { "Shape" } }, false);
        transaction->commit();
    }

    std::vector<std::string> engine_ids(const std::string& name, std::int32_t relation, const std::string& box)
    {
        auto table = Gdb::Table::open(database, name);
        // The tests compare id lists element by element, so the engine's rows must come in the
        // same ascending OBJECTID order as the tool's "order by 1".
        Gdb::Query_filter filter("OBJECTID", "", "OBJECTID");
        filter.set_spatial_filter(relation, shape(box));
        auto cursor = table->search(filter);
        std::vector<std::string> ids;
        while (cursor->next_row())
            ids.push_back(std::to_string(cursor->get_object_id()));
        return ids;
    }

    std::vector<std::string> tool_ids(
        const std::string& name, bool exact, double xmin, double ymin, double xmax, double ymax)
    {
        const auto t = [](double v) { return std::to_string(v); };
        // Two boxes meet when, on both axes, each one's maximum reaches the other's minimum. The
        // comparisons include equality, so a shape whose maxx is 10 is found by a search box that
        // starts at xmin 10.
        std::string sql = "select OBJECTID from " + name + " where rowid in (select pkid from st_spindex__" + name
            + "_Shape where maxx >= " + t(xmin) + " and minx <= " + t(xmax) + " and maxy >= " + t(ymin)
            + " and miny <= " + t(ymax) + ")";
        // Repeats the same test on the bounds kept in the row, so a row must pass both the index
        // and its own columns. For a point this comes down to X0 and Y0 lying inside the box or on
        // its edge.
        if (exact)
            sql += " and X1 >= " + t(xmin) + " and X0 <= " + t(xmax) + " and Y1 >= " + t(ymin)
                + " and Y0 <= " + t(ymax);
        // The whole statement stands in single quotes on the command line, so neither the table
        // name nor any other part of the SQL may contain a single quote.
        return output_lines(run_tool(std::string(SQLITE3_TOOL) + " '" + path.string() + "' '" + sql + " order by 1'"));
    }
};

TEST_F(Search_oracle, relations_4_10_and_11_find_what_the_sqlite3_tool_finds)
{
    // The seed is fixed, so runs with the same standard library see the same shapes and boxes. One
    // generator serves both tables and the queries, so reordering these calls changes all the data
    // after them.
    std::mt19937 random(20261218);
    make("Pts", 513, 5000, random);
    make("Boxes", 27656, 5000, random);
    int compared = 0;
    std::size_t found = 0;
    for (int query = 0; query < 20; ++query) {
        // The lower corner stops at 950 and the size at 50, so a search box stays within 0 to
        // 1000, the range of the shapes' lower corners. A size can be 0, which turns the box into
        // a line or a single point.
        const double xmin = quarter(random, 950);
        const double ymin = quarter(random, 950);
        const double xmax = xmin + quarter(random, 50);
        const double ymax = ymin + quarter(random, 50);
        const std::string box = box_wkt(xmin, ymin, xmax, ymax);
        for (const char* name : { "Pts", "Boxes" }) {
            const auto index_only = tool_ids(name, false, xmin, ymin, xmax, ymax);
            const auto exact = tool_ids(name, true, xmin, ymin, xmax, ymax);
            // Relations 11 and 10 are held to what the index alone finds, relation 4 to the answer
            // narrowed by the exact bounds. The box is printed with a mismatch so that the query
            // can be repeated by hand.
            EXPECT_EQ(engine_ids(name, 11, box), index_only) << name << " " << box;
            EXPECT_EQ(engine_ids(name, 10, box), index_only) << name << " " << box;
            EXPECT_EQ(engine_ids(name, 4, box), exact) << name << " " << box;
            found += exact.size();
            compared += 3;
        }
    }
    // 20 boxes, 2 tables and 3 relations make 120 comparisons.
    EXPECT_EQ(compared, 120);
    EXPECT_GT(found, 100u); // the boxes did meet shapes
}

TEST(Geopackage_table, edits_reach_gdal_with_extent_and_last_change)
{
    const auto csv = scratch_path("points.csv");
    {
        std::ofstream out(csv);
        out << "name,WKT\nfirst,\"POINT (1 2)\"\n";
    }
    const auto file = scratch_path("points.gpkg");
    // Leaving out the spatial index also leaves out its triggers, which call ST_ functions that
    // the connection writing the row would have to supply.
    run_tool(std::string(OGR2OGR_TOOL) + " -f GPKG " + file.string() + " " + csv.string()
        + " -a_srs EPSG:4326 -nln pts -nlt POINT -lco SPATIAL_INDEX=NO");
    auto database = Gdb::Database::open(file.string());
    ASSERT_TRUE(database->is_geopackage());
    // The layer was made as "pts" and is opened as "PTS", so the lookup has to ignore case in a
    // GeoPackage too.
    auto table = Gdb::Table::open(database, "PTS");
    EXPECT_EQ(table->row_count(), 1);
    // ogr2ogr has just written a current time here. Moving it back to 2000 means that the check
    // for a value after 2020 passes only if the insert below renews it.
    database->connection().execute("update gpkg_contents set last_change = '2000-01-01T00:00:00.000Z'");
    const std::int64_t id = table->insert_row({ { "name", Gdb::Row_value("second") },
        { "geom",
            Gdb::Row_value(Vexa_runtimecore::Geometry::Operator_import_from_WKT::local()->execute(
                0, 0, "POINT (30 -5)", nullptr)) } });
    EXPECT_EQ(id, 2);
    // The table is released and the database closed before other programs read the file, so they
    // see the finished result and meet no lock.
    table.reset();
    database->close();

    const std::string listing = run_tool(std::string(OGRINFO_TOOL) + " -so " + file.string() + " pts");
    EXPECT_NE(listing.find("Feature Count: 2"), std::string::npos) << listing;
    const std::string info = run_tool(std::string(OGRINFO_TOOL) + " -q " + file.string() + " pts -fid 2");
    EXPECT_NE(info.find("POINT (30 -5)"), std::string::npos) << info;
    const std::string contents = run_tool(std::string(SQLITE3_TOOL) + " " + file.string()
        + " \"select min_x, min_y, max_x, max_y, last_change > '2020', length(last_change) from gpkg_contents\"");
    // The points (1, 2) and (30, -5) span 1 to 30 and -5 to 2, so the extent has to grow on max_x
    // and min_y only. The 1 says last_change sorts after '2020' as text, and 24 is the length of a
    // time written like 2000-01-01T00:00:00.000Z.
    EXPECT_EQ(contents, "1.0|-5.0|30.0|2.0|1|24\n");
}

} // namespace Table_oracle_test
