// GDAL as the oracle of the spatial SQL functions: GeoPackages made by
// ogr2ogr (with GDAL's R-tree index and its triggers) from the WKT kept in
// tests/data/geodatabase/sql, read through engine connections beside GDAL's
// own SQL functions on every row, then edited through engine connections so
// that GDAL's triggers run on the engine's ST_IsEmpty and ST_MinX…ST_MaxY;
// afterwards GDAL still reads the file and its validator accepts it.

#include "blob_bytes.h"
#include "sql_connection.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

namespace gdal_oracle_test {

using namespace sql_test;
using geodatabase_test::run_tool;

std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    return fields;
}

// A value of either side: NULL, an exactly parsed double, or text.
struct Value
{
    bool is_null = false;
    double number = 0;
    std::string text;
};

Value parse(const std::string& field)
{
    Value value;
    value.text = field;
    value.is_null = field == "NULL";
    if (!value.is_null)
        std::from_chars(field.data(), field.data() + field.size(), value.number);
    return value;
}

// One row's answers: min x, max x, min y, max y, srid, empty, geometry kind.
using Answers = std::vector<Value>;

struct Oracle
{
    std::map<long long, Answers> rows;
    // R-tree entries: min x, max x, min y, max y.
    std::map<long long, std::vector<double>> boxes;
};

Oracle gdal_answers(const std::filesystem::path& file, const std::string& table = "geoms")
{
    Oracle oracle;
    std::istringstream lines(
        run_tool(std::string(PYTHON3_TOOL) + " " + GDAL_ORACLE_SCRIPT + " " + file.string() + " " + table));
    for (std::string line; std::getline(lines, line);) {
        const auto fields = split(line, '|');
        if (fields.size() == 9 && fields[0] == "row") {
            Answers answers;
            for (std::size_t i = 2; i < fields.size(); ++i)
                answers.push_back(parse(fields[i]));
            oracle.rows[std::stoll(fields[1])] = answers;
        } else if (fields.size() == 6 && fields[0] == "box") {
            std::vector<double> box;
            for (std::size_t i = 2; i < fields.size(); ++i)
                box.push_back(parse(fields[i]).number);
            oracle.boxes[std::stoll(fields[1])] = box;
        }
    }
    return oracle;
}

// The kind word of a type name: "ST_POINT" and "POINT Z" both "POINT".
std::string kind(const std::string& name)
{
    std::string word = name.substr(0, name.find(' '));
    return word.rfind("ST_", 0) == 0 ? word.substr(3) : word;
}

std::map<long long, Answers> engine_answers(const Sql_connection& db, const std::string& table = "geoms")
{
    std::map<long long, Answers> rows;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "select fid, ST_MinX(geom), ST_MaxX(geom), ST_MinY(geom), ST_MaxY(geom), ST_SRID(geom), "
                            "ST_IsEmpty(geom), ST_GeometryType(geom) from \""
        + table + "\" order by fid";
    EXPECT_EQ(sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db.get());
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Answers answers;
        for (int column = 1; column < 8; ++column) {
            Value value;
            value.is_null = sqlite3_column_type(statement, column) == SQLITE_NULL;
            value.number = sqlite3_column_double(statement, column);
            const auto* text = sqlite3_column_text(statement, column);
            value.text = text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
            answers.push_back(value);
        }
        rows[sqlite3_column_int64(statement, 0)] = answers;
    }
    EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db.get());
    sqlite3_finalize(statement);
    return rows;
}

void expect_same_answers(const Oracle& gdal, const std::map<long long, Answers>& engine)
{
    ASSERT_EQ(engine.size(), gdal.rows.size());
    for (const auto& [fid, expected] : gdal.rows) {
        const Answers& got = engine.at(fid);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i].is_null, expected[i].is_null) << "fid " << fid << " column " << i;
            if (!expected[i].is_null && !got[i].is_null) {
                EXPECT_EQ(got[i].number, expected[i].number) << "fid " << fid << " column " << i;
            }
        }
        // A NULL geometry is NULL on both sides.
        EXPECT_EQ(got[4].text, expected[4].text) << "srid of fid " << fid;
        EXPECT_EQ(got[5].text, expected[5].text) << "emptiness of fid " << fid;
        if (!expected[6].is_null) {
            EXPECT_EQ(kind(got[6].text), kind(expected[6].text)) << "fid " << fid;
        }
    }
}

// Every row with an envelope has a box that contains it (the R-tree's
// single precision rounds outward); no other row has one.
void expect_boxes_contain_envelopes(const Oracle& gdal)
{
    std::size_t with_envelope = 0;
    for (const auto& [fid, answers] : gdal.rows) {
        const auto box = gdal.boxes.find(fid);
        if (answers[0].is_null) {
            EXPECT_EQ(box, gdal.boxes.end()) << "fid " << fid << " has no envelope but a box";
            continue;
        }
        ++with_envelope;
        ASSERT_NE(box, gdal.boxes.end()) << "fid " << fid << " has no box";
        EXPECT_LE(box->second[0], answers[0].number) << fid;
        EXPECT_GE(box->second[1], answers[1].number) << fid;
        EXPECT_LE(box->second[2], answers[2].number) << fid;
        EXPECT_GE(box->second[3], answers[3].number) << fid;
    }
    EXPECT_EQ(gdal.boxes.size(), with_envelope);
}

void expect_gdal_accepts(const std::filesystem::path& file)
{
    int status = 0;
    const std::string listing = run_tool(std::string(OGRINFO_TOOL) + " -ro -so -al " + file.string() + " 2>&1", status);
    EXPECT_EQ(status, 0) << listing;
    EXPECT_EQ(listing.find("ERROR"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Layer name: geoms"), std::string::npos) << listing;
    const std::string report
        = run_tool(std::string(PYTHON3_TOOL) + " " + VALIDATE_GPKG_SCRIPT + " " + file.string() + " 2>&1", status);
    EXPECT_EQ(status, 0) << report;
}

class Gdal_oracle : public ::testing::TestWithParam<int>
{
protected:
    // The GeoPackage of oracle_<srid>.wkt, made by ogr2ogr.
    std::filesystem::path make_geopackage(const std::string& options = "") const
    {
        const int srid = GetParam();
        const auto csv = scratch_path("oracle_" + std::to_string(srid) + ".csv");
        {
            std::ifstream in(std::string(ORACLE_DATA_DIR) + "/oracle_" + std::to_string(srid) + ".wkt");
            std::ofstream out(csv);
            out << "id,WKT\n";
            int id = 0;
            for (std::string line; std::getline(in, line);)
                if (!line.empty())
                    out << ++id << ",\"" << line << "\"\n";
        }
        const auto file = scratch_path("oracle_" + std::to_string(srid) + ".gpkg");
        std::filesystem::remove(file);
        // No -nlt: forcing the layer's type would turn empty geometries into
        // NULLs.
        run_tool(std::string(OGR2OGR_TOOL) + " -f GPKG " + file.string() + " " + csv.string()
            + " -a_srs EPSG:" + std::to_string(srid) + " -nln geoms " + options);
        return file;
    }
};

TEST_P(Gdal_oracle, every_row_answers_as_gdals_functions_do)
{
    const auto file = make_geopackage();
    const Oracle gdal = gdal_answers(file);
    ASSERT_GT(gdal.rows.size(), 5u);
    Sql_connection db(file);
    expect_same_answers(gdal, engine_answers(db));
    // GDAL's own index agrees with its functions before any edit.
    expect_boxes_contain_envelopes(gdal);
}

TEST_P(Gdal_oracle, edits_through_engine_connections_keep_gdals_r_tree)
{
    const auto file = make_geopackage();
    {
        Sql_connection db(file);
        const long long rows = std::stoll(db.value("select count(*) from geoms"));
        // Insert: a copy of every row, NULLs and empty geometries included.
        ASSERT_EQ(db.execute("insert into geoms (geom, id, WKT) select geom, id, WKT from geoms order by fid"), "");
        // Update in place: geometries exchanged, one set NULL, one emptied.
        ASSERT_EQ(db.execute("update geoms set geom = (select g.geom from geoms g where g.fid = geoms.fid % "
                      + std::to_string(rows) + " + 1) where fid > " + std::to_string(rows)),
            "");
        ASSERT_EQ(db.execute("update geoms set geom = NULL where fid = 1"), "");
        ASSERT_EQ(db.execute("update geoms set geom = (select geom from geoms where ST_IsEmpty(geom) limit 1) "
                             "where fid = 2"),
            "");
        // A key that changes, with a geometry and without one.
        ASSERT_EQ(db.execute("update geoms set fid = fid + 1000 where fid in (3, 4)"), "");
        // Delete, and REPLACE over an existing key.
        ASSERT_EQ(db.execute("delete from geoms where fid in (5, 1003)"), "");
        ASSERT_EQ(
            db.execute("insert or replace into geoms (fid, geom) select 6, geom from geoms where fid = 1004"), "");
        ASSERT_EQ(db.value("pragma integrity_check"), "ok");
    }
    const Oracle gdal = gdal_answers(file);
    expect_boxes_contain_envelopes(gdal);
    {
        Sql_connection db(file);
        expect_same_answers(gdal, engine_answers(db));
        // Debian's validate_gpkg.py (GDAL 3.6) reads the empty flag from bit
        // 3 and so refuses every empty geometry, GDAL's own included; the
        // file is validated without them, deleted through the engine too.
        ASSERT_EQ(db.execute("delete from geoms where ST_IsEmpty(geom)"), "");
    }
    expect_boxes_contain_envelopes(gdal_answers(file));
    expect_gdal_accepts(file);
}

TEST_P(Gdal_oracle, an_index_the_engine_makes_is_one_gdal_keeps_and_accepts)
{
    const auto file = make_geopackage("-lco SPATIAL_INDEX=NO");
    {
        Sql_connection db(file);
        ASSERT_EQ(db.value("select count(*) from sqlite_master where name like 'rtree%'"), "0");
        ASSERT_EQ(db.value("select CreateSpatialIndex(NULL, 'geoms', 'geom', 'RTREEXY')"), "0");
        // Edited through the engine's triggers.
        ASSERT_EQ(db.execute("insert into geoms (geom) select geom from geoms where fid <= 3;"
                             "update geoms set geom = (select geom from geoms where fid = 1) where fid = 4;"
                             "delete from geoms where fid = 5; delete from geoms where ST_IsEmpty(geom)"),
            "");
    }
    const Oracle gdal = gdal_answers(file);
    expect_boxes_contain_envelopes(gdal);
    {
        Sql_connection db(file);
        expect_same_answers(gdal, engine_answers(db));
    }
    expect_gdal_accepts(file);
    // GDAL edits the file through the engine's triggers with its own
    // functions, and the index follows.
    run_tool(std::string(OGRINFO_TOOL) + " " + file.string()
        + " -sql \"UPDATE geoms SET geom = (SELECT geom FROM geoms WHERE fid = 2) WHERE fid = 1\" 2>&1");
    expect_boxes_contain_envelopes(gdal_answers(file));
}

// A layer the engine adds to GDAL's file: a table of its own with rows from
// before, given a geometry column by AddGeometryColumn (its gpkg_contents
// row entered on the way), indexed by CreateSpatialIndex and filled through
// the engine's connection. GDAL lists it with its type, srs, count and
// extent, its functions answer as the engine's on every row, and the
// validator accepts the file; the table's name keeps its capitals.
TEST_P(Gdal_oracle, a_layer_the_engine_adds_is_one_gdal_reads_and_accepts)
{
    const auto file = make_geopackage();
    const std::string srid = std::to_string(GetParam());
    {
        Sql_connection db(file);
        ASSERT_EQ(db.execute("create table \"Engine_Shapes\" (fid integer primary key autoincrement, name text);"
                             "insert into \"Engine_Shapes\" (name) values ('before the column')"),
            "");
        ASSERT_EQ(db.value("select AddGeometryColumn(NULL, 'engine_shapes', 'geom', " + srid + ", 'geometry')"), "2");
        ASSERT_EQ(db.value("select CreateSpatialIndex(NULL, 'Engine_Shapes', 'geom', 'RTREEXY')"), "0");
        // The two-dimensional, non-empty rows of GDAL's layer (the column
        // takes no z or m; the validator refuses empty geometries).
        ASSERT_EQ(db.execute("insert into \"Engine_Shapes\" (name, geom) select WKT, geom from geoms where geom is "
                             "not null and not ST_IsEmpty(geom) and WKT not like '% Z%' and WKT not like '% M%' "
                             "order by fid"),
            "");
        // As GDAL's layer is validated too, its empty geometries go.
        ASSERT_EQ(db.execute("delete from geoms where ST_IsEmpty(geom)"), "");
        EXPECT_EQ(db.value("select table_name || ' ' || data_type || ' ' || identifier || ' ' || srs_id from "
                           "gpkg_contents where table_name = 'Engine_Shapes'"),
            "Engine_Shapes features Engine_Shapes " + srid);
        EXPECT_EQ(db.value("select typeof(geom) from \"Engine_Shapes\" where fid = 1"), "null");
    }
    Sql_connection db(file);
    const Oracle gdal = gdal_answers(file, "Engine_Shapes");
    ASSERT_GT(gdal.rows.size(), 5u);
    expect_same_answers(gdal, engine_answers(db, "Engine_Shapes"));
    expect_boxes_contain_envelopes(gdal);

    int status = 0;
    const std::string listing
        = run_tool(std::string(OGRINFO_TOOL) + " -ro -so " + file.string() + " Engine_Shapes 2>&1", status);
    EXPECT_EQ(status, 0) << listing;
    EXPECT_EQ(listing.find("ERROR"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Layer name: Engine_Shapes"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Geometry: Unknown (any)"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Feature Count: " + db.value("select count(*) from \"Engine_Shapes\"")), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("ID[\"EPSG\"," + srid + "]]"), std::string::npos) << listing;
    // GDAL takes the extent from the R-tree: its single-precision boxes
    // around the rows' exact envelopes.
    const std::string extent = db.value("select printf('Extent: (%f, %f) - (%f, %f)', min(minx), min(miny), "
                                        "max(maxx), max(maxy)) from \"rtree_Engine_Shapes_geom\"");
    EXPECT_NE(listing.find(extent + "\n"), std::string::npos) << extent << "\n" << listing;
    EXPECT_EQ(db.value("select r.x0 <= e.x0 and r.y0 <= e.y0 and r.x1 >= e.x1 and r.y1 >= e.y1 from (select "
                       "min(minx) x0, min(miny) y0, max(maxx) x1, max(maxy) y1 from \"rtree_Engine_Shapes_geom\") r, "
                       "(select min(ST_MinX(geom)) x0, min(ST_MinY(geom)) y0, max(ST_MaxX(geom)) x1, "
                       "max(ST_MaxY(geom)) y1 from \"Engine_Shapes\") e"),
        "1");
    expect_gdal_accepts(file);
}

// Window queries through temp.st_gpvtspindex_interface on GDAL's own R-tree:
// every id a plain R*Tree query of the sqlite3 tool gives for the window,
// and none beyond its answer for the window grown by 1e-6 of its size.
TEST_P(Gdal_oracle, window_queries_return_what_gdals_r_tree_holds)
{
    const auto file = make_geopackage();
    Sql_connection db(file);
    const auto bound = [&db](const char* sql) { return std::stod(db.value(sql)); };
    const double min_x = bound("select min(minx) from rtree_geoms_geom");
    const double max_x = bound("select max(maxx) from rtree_geoms_geom");
    const double min_y = bound("select min(miny) from rtree_geoms_geom");
    const double max_y = bound("select max(maxy) from rtree_geoms_geom");
    std::mt19937 random(20261229);
    const auto within
        = [&random](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    struct Window
    {
        double box[4];
    };
    std::vector<Window> windows;
    std::string tool_queries;
    const auto query = [](const std::string& tag, const double* box) {
        std::ostringstream sql;
        sql.precision(17);
        sql << "select '" << tag << ":' || ifnull(group_concat(id), '') from (select id from rtree_geoms_geom where "
            << "minx <= " << box[1] << " and maxx >= " << box[0] << " and miny <= " << box[3]
            << " and maxy >= " << box[2] << " order by id);";
        return sql.str();
    };
    for (int i = 0; i < 100; ++i) {
        const double x = within(min_x, max_x);
        const double y = within(min_y, max_y);
        // Points as windows too (every tenth), else boxes up to the extent.
        const double w = i % 10 == 0 ? 0 : within(0, max_x - min_x);
        const double h = i % 10 == 0 ? 0 : within(0, max_y - min_y);
        const Window window { { x, x + w, y, y + h } };
        const double grow_x = std::max(w, max_x - min_x) * 1e-6;
        const double grow_y = std::max(h, max_y - min_y) * 1e-6;
        const double grown[4] = { x - grow_x, x + w + grow_x, y - grow_y, y + h + grow_y };
        tool_queries += query("e" + std::to_string(i), window.box) + query("g" + std::to_string(i), grown);
        windows.push_back(window);
    }
    const auto script = scratch_path("windows.sql");
    std::ofstream(script) << tool_queries;
    std::map<std::string, std::set<long long>> tool;
    std::istringstream lines(run_tool(std::string(SQLITE3_TOOL) + " " + file.string() + " < " + script.string()));
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(':');
        auto& ids = tool[line.substr(0, colon)];
        for (const std::string& id : split(line.substr(colon + 1), ','))
            ids.insert(std::stoll(id));
    }
    ASSERT_EQ(tool.size(), 2 * windows.size());
    std::size_t nonempty = 0;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const double* box = windows[i].box;
        const double envelope[4] = { box[0], box[1], box[2], box[3] };
        Bytes wkb = { 1, 3, 0, 0, 0, 0, 0, 0, 0 };
        const std::string ids = db.value_of_blob("select group_concat(rowid) from temp.st_gpvtspindex_interface where "
                                                 "f_table_name = 'geoms' and f_geometry_column = 'geom' and "
                                                 "filter_shape = ?",
            gpkg_blob(0x03, GetParam(), wkb, envelope));
        std::set<long long> engine;
        if (ids != "NULL")
            for (const std::string& id : split(ids, ','))
                engine.insert(std::stoll(id));
        const auto& exact = tool["e" + std::to_string(i)];
        const auto& grown = tool["g" + std::to_string(i)];
        nonempty += exact.empty() ? 0 : 1;
        for (long long id : exact)
            EXPECT_TRUE(engine.count(id)) << "window " << i << " misses " << id;
        for (long long id : engine)
            EXPECT_TRUE(grown.count(id)) << "window " << i << " adds " << id;
    }
    // The few, small features leave many windows empty; ten at least are not.
    EXPECT_GE(nonempty, 10u);
}

// Every line CheckGpkgMetadata reports on a file GDAL wrote: one of the kinds
// GDAL's files give, naming a column or a spatial reference that is there.
// GDAL writes last_change with the 1.2 default 'now', and its WKT of 3857
// carries an EXTENSION node the engine's parser refuses.
void expect_known_findings(const Sql_connection& db, const std::string& report)
{
    static const std::regex column_line(
        "Column \"([^\"]*)\" encountered in GeoPackage table \"([^\"]*)\" is expected have a default value of .*");
    static const std::regex reference_line(
        "Spatial reference system record with a srs_id of (-?[0-9]+) has an unparsable definition field");
    for (const std::string& line : geodatabase_test::output_lines(report)) {
        std::smatch match;
        if (std::regex_match(line, match, column_line)) {
            EXPECT_EQ(db.value("select count(*) from pragma_table_info('" + match[2].str() + "') where name = '"
                          + match[1].str() + "'"),
                "1")
                << line;
        } else if (std::regex_match(line, match, reference_line)) {
            EXPECT_EQ(db.value("select count(*) from gpkg_spatial_ref_sys where srs_id = " + match[1].str()), "1")
                << line;
        } else {
            ADD_FAILURE() << "a finding of another kind: " << line;
        }
    }
}

TEST_P(Gdal_oracle, check_gpkg_metadata_on_gdals_files)
{
    const auto file = make_geopackage();
    Sql_connection db(file);
    const std::string plain = db.value("select CheckGpkgMetadata()");
    EXPECT_EQ(plain,
        "Column \"last_change\" encountered in GeoPackage table \"gpkg_contents\" is expected have a default value "
        "of \"strftime('%Y-%m-%dT%H:%M:%fZ',CURRENT_TIMESTAMP)\" but has one of "
        "\"strftime('%Y-%m-%dT%H:%M:%fZ','now')\"\n");
    expect_known_findings(db, plain);
    const std::string full = db.value("select CheckGpkgMetadata('main', 1, 1)");
    EXPECT_EQ(full.rfind(plain, 0), 0u) << full;
    expect_known_findings(db, full);
}

INSTANTIATE_TEST_SUITE_P(Srids, Gdal_oracle, ::testing::Values(4326, 3857));

// A file CreateGpkgTables made: GDAL appends a layer to it, reads it back,
// and its validator reports only what the GeoPackage 1.0 texts of the
// tables make it report.
TEST(Gdal_oracle_of_created_files, gdal_writes_into_a_file_create_gpkg_tables_made)
{
    const auto file = scratch_path("created.gpkg");
    {
        Sql_connection db(file);
        ASSERT_EQ(db.value("select CreateGpkgTables()"), "10");
    }
    const auto csv = scratch_path("points.csv");
    std::ofstream(csv) << "id,name,WKT\n1,one,\"POINT (1 2)\"\n2,two,\"LINESTRING (0 0,3 4)\"\n"
                          "3,three,\"POLYGON ((0 0,0 1,1 1,0 0))\"\n";
    int status = 0;
    const std::string append = run_tool(std::string(OGR2OGR_TOOL) + " -update -append -f GPKG " + file.string() + " "
            + csv.string() + " -a_srs EPSG:4326 -nln layer1 2>&1",
        status);
    ASSERT_EQ(status, 0) << append;
    const std::string listing = run_tool(std::string(OGRINFO_TOOL) + " -ro -al " + file.string() + " 2>&1", status);
    EXPECT_EQ(status, 0) << listing;
    EXPECT_EQ(listing.find("ERROR"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Layer name: layer1"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Feature Count: 3"), std::string::npos) << listing;
    EXPECT_NE(listing.find("name (String) = three"), std::string::npos) << listing;
    EXPECT_NE(listing.find("LINESTRING (0 0,3 4)"), std::string::npos) << listing;

    {
        // GDAL's layer added to the engine's tables: nothing to report.
        Sql_connection db(file);
        EXPECT_EQ(db.value("select CheckGpkgMetadata('main', 1, 1)"), "NULL");
    }
    const std::string report
        = run_tool(std::string(PYTHON3_TOOL) + " " + VALIDATE_GPKG_SCRIPT + " -k " + file.string() + " 2>&1", status);
    // Every finding comes from the published 1.0 texts: the CURRENT_TIMESTAMP
    // defaults of last_change and timestamp (where 1.2 writes 'now'), no
    // default for gpkg_metadata.metadata, and the lower-case names
    // minisinclusive and maxisinclusive (the validator compares them with
    // case).
    const std::vector<std::string> expected = {
        "Req 13: Wrong default for last_change of gpkg_contents. Expected strftime('%Y-%m-%dT%H:%M:%fZ','now'), got "
        "strftime('%Y-%m-%dT%H:%M:%fZ',CURRENT_TIMESTAMP)",
        "Req 93: Wrong default for metadata of gpkg_metadata. Expected '', got None",
        "Req 95: Wrong default for timestamp of gpkg_metadata_reference. Expected "
        "strftime('%Y-%m-%dT%H:%M:%fZ','now'), got strftime('%Y-%m-%dT%H:%M:%fZ',CURRENT_TIMESTAMP)",
        "Req 107: Column minIsInclusive of gpkg_data_column_constraints not found!",
        "Req 107: Column maxIsInclusive of gpkg_data_column_constraints not found!",
    };
    EXPECT_EQ(geodatabase_test::output_lines(report), expected) << report;
}

} // namespace gdal_oracle_test
