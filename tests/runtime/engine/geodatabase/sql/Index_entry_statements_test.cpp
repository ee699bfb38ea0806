// The index triggers' inserts on the engine's own connections, which keep
// them prepared from row to row: the same boxes and the same failures as on
// a plain connection, while the index table goes and comes back, and the
// connection still closes.

#include "blob_bytes.h"
#include "sql_connection.h"

#include "geodatabase/sqlite/Sqlite_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Index_entry_statements_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace sql_test;

// A point of the 4326 grid (false origin -400, units 1e9).
Bytes point(double x, double y)
{
    return st_line(
        4326, { { static_cast<std::int64_t>((x + 400) * 1e9), static_cast<std::int64_t>((y + 400) * 1e9) } });
}

// What each step of one script answers: rows indexed in a transaction, the
// index dropped and made again between inserts, the index table removed
// behind the triggers' back.
std::vector<std::string> run_script(sqlite3* db)
{
    std::vector<std::string> answers;
    const auto step = [&](const std::string& sql) { answers.push_back(sql + " -> " + first_value(db, sql)); };
    const auto insert = [&](int id, double x, double y) {
        const Bytes shape = point(x, y);
        const std::string sql = "insert into sites (id, shape) values (" + std::to_string(id) + ", ?)";
        answers.push_back(sql + " -> " + first_value(db, sql, &shape));
    };
    const std::string boxes = "select group_concat(pkid || ' ' || round(minx, 3) || ' ' || round(maxy, 3), ',') "
                              "from (select * from st_spindex__sites_shape order by pkid)";
    step("select CreateOGCTables()");
    step("create table sites (id integer primary key, name text)");
    step("select AddGeometryColumn(NULL, 'sites', 'shape', 4326, 'point', 2)");
    step("select CreateSpatialIndex('main', 'sites', 'shape', 'RTREEXY')");
    step("begin");
    for (int id = 1; id <= 3; ++id)
        insert(id, id, 2 * id);
    step("commit");
    step(boxes);
    step("select DropSpatialIndex('main', 'sites', 'shape')");
    insert(4, 4, 8);
    step("select CreateSpatialIndex('main', 'sites', 'shape', 'RTREEXY')");
    insert(5, 5, 10);
    step(boxes);
    step("drop table st_spindex__sites_shape");
    insert(6, 6, 12);
    step("select count(*) from sites");
    return answers;
}

TEST(Index_entry_statements, engine_connections_index_as_plain_ones_do_and_still_close)
{
    std::vector<std::string> plain;
    {
        const Sql_connection connection(scratch_path("plain.db"));
        plain = run_script(connection.get());
    }
    const std::filesystem::path path = scratch_path("engine.db");
    Gdb::Sqlite_database engine;
    engine.create(path.string(), true);
    EXPECT_EQ(run_script(engine.handle()), plain);
    EXPECT_EQ(plain[9],
        "select group_concat(pkid || ' ' || round(minx, 3) || ' ' || round(maxy, 3), ',') from "
        "(select * from st_spindex__sites_shape order by pkid) -> 1 1.0 2.0,2 2.0 4.0,3 3.0 6.0");
    EXPECT_EQ(plain[14],
        "select group_concat(pkid || ' ' || round(minx, 3) || ' ' || round(maxy, 3), ',') from "
        "(select * from st_spindex__sites_shape order by pkid) -> 1 1.0 2.0,2 2.0 4.0,3 3.0 6.0,4 "
        "4.0 8.0,5 5.0 10.0");
    EXPECT_EQ(plain[16],
        "insert into sites (id, shape) values (6, ?) -> error: InsertIndexEntry failed with SQLite "
        "error 1:'no such table: main.st_spindex__sites_shape':[4]");
    // A scratch file goes only once its connection closed: the kept inserts
    // were finalised first.
    engine.close();
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace Index_entry_statements_test
