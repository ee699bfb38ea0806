// The SHAPEFILE virtual table on a bare SQLite connection: declarations,
// FID lookups and ranges, MATCH with and without the bin tree, deleted
// records, registration and the module's reach.

#include "shapefile_scratch.h"
#include "shapefile_writer.h"

#include "geodatabase/shapefile/register_shapefile_module.h"
#include "geodatabase/shapefile/shapefile_declaration.h"
#include "geodatabase/shapefile/shapefile_match.h"

#include "common/text/base64.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <sqlite3.h>

#include <set>

#include <gtest/gtest.h>

namespace shapefile_module_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geodatabase;
using namespace shapefile_test;

// Owns one SQLite handle with the module registered on it, and turns results, plans and errors
// into plain strings so that the tests can compare them by equality. A failed statement therefore
// shows up as a value in the result, not as an exception.
class Connection
{
public:
    Connection()
    {
        sqlite3_open(":memory:", &db_);
        EXPECT_EQ(register_shapefile_module(db_, nullptr, nullptr), SQLITE_OK);
    }
    // A module registration belongs to the connection and is not stored in the database file, so
    // each opening of the same file has to register again before its virtual tables can be used.
    explicit Connection(const std::filesystem::path& file)
    {
        sqlite3_open(file.c_str(), &db_);
        register_shapefile_module(db_, nullptr, nullptr);
    }
    // sqlite3_close refuses a handle that still has unfinalized statements, so a statement
    // prepared through get() must be finalized before this object goes out of scope.
    ~Connection() { sqlite3_close(db_); }
    sqlite3* get() const { return db_; }

    // The rows as "a|b|c" texts; an error as "error: <message>".
    std::vector<std::string> rows(const std::string& sql) const
    {
        std::vector<std::string> out;
        sqlite3_stmt* statement = nullptr;
        // A failed prepare leaves the statement null, so this early return has nothing to
        // finalize.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return { "error: " + std::string(sqlite3_errmsg(db_)) };
        int rc;
        // Rows gathered before a failure are kept. An error in mid-scan thus comes back as the
        // good rows followed by one error entry, which the damaged-record test counts on.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                if (i > 0)
                    row += '|';
                // SQLite converts each value to text here. SQL NULL gives a null pointer and is
                // spelled NULL, so it looks the same as a text of that spelling.
                const auto* text = sqlite3_column_text(statement, i);
                row += text == nullptr ? "NULL" : reinterpret_cast<const char*>(text);
            }
            out.push_back(row);
        }
        if (rc != SQLITE_DONE)
            out.push_back("error: " + std::string(sqlite3_errmsg(db_)));
        sqlite3_finalize(statement);
        return out;
    }

    // Joins the plan rows into one text for substring searches. What the module's chosen index
    // number and string look like can be read there, after "VIRTUAL TABLE INDEX".
    std::string plan(const std::string& sql) const
    {
        std::string text;
        for (const std::string& row : rows("EXPLAIN QUERY PLAN " + sql))
            text += row + "\n";
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

// Ten unit squares along the diagonal, (i, i) to (i + 1, i + 1), with NAME
// and POP; the .sbn when asked.
std::filesystem::path squares(const std::filesystem::path& folder, bool with_index, std::set<int> deleted = {})
{
    std::vector<Bytes> shapes;
    std::vector<std::array<double, 4>> boxes;
    std::vector<Dbf_record> records;
    for (int i = 0; i < 10; ++i) {
        const double a = i, b = i + 1;
        // The ring runs up, right, down and back to its first point, the clockwise order
        // shapefiles use for outer rings. Neighbours touch in one corner only: squares 3 and 4
        // share just (4, 4).
        shapes.push_back(multi_path_shape(5, { { { a, a }, { a, b }, { b, b }, { b, a }, { a, a } } }));
        boxes.push_back(shape_box(shapes.back()));
        // Deletion is only a flag on the attribute record. The shape and its box are written all
        // the same, so the bin tree can still name a deleted record.
        records.push_back({ { "s" + std::to_string(i), std::to_string(i * 10) }, deleted.count(i) > 0 });
    }
    const auto path = folder / "squares.shp";
    write_shp(path, 5, shapes);
    write_dbf(path, { { "NAME", 'C', 8 }, { "POP", 'N', 9 } }, records);
    if (with_index)
        write_sbn(path, { 0, 0, 10, 10 }, boxes, 3);
    return path;
}

// Returns an empty text on success, since a CREATE statement yields no rows, and the error entry
// otherwise. The path goes into a quoted SQL literal as it is, so it must not contain a single
// quote.
std::string create(const Connection& connection, const std::filesystem::path& path, const std::string& name = "t")
{
    const auto result = connection.rows("CREATE VIRTUAL TABLE " + name + " USING SHAPEFILE('" + path.string() + "')");
    return result.empty() ? std::string() : result.front();
}

// The Base64 text of a polygon shape buffer with the box.
std::string envelope_text(double xmin, double ymin, double xmax, double ymax)
{
    // The box becomes a closed ring of five points. Base64 has neither "|" nor a quote in its
    // alphabet, so the results can be joined with "|" and placed in an SQL literal without
    // escaping.
    const Bytes shape
        = multi_path_shape(5, { { { xmin, ymin }, { xmin, ymax }, { xmax, ymax }, { xmax, ymin }, { xmin, ymin } } });
    return Common::base64_encode(shape.data(), static_cast<std::uint32_t>(shape.size()));
}

TEST(Shapefile_module, creation_fails_without_a_file_with_the_module_texts)
{
    Connection connection;
    EXPECT_EQ(connection.rows("CREATE VIRTUAL TABLE t USING SHAPEFILE"),
        std::vector<std::string> { "error: No input file!" });
    // The same table name serves again because a failed creation leaves no table behind.
    EXPECT_EQ(connection.rows("CREATE VIRTUAL TABLE t USING SHAPEFILE('/no/such/roads.shp')"),
        std::vector<std::string> { "error: File not found: /no/such/roads.shp" });
    EXPECT_EQ(connection.rows("CREATE VIRTUAL TABLE t USING SHAPEFILE('')"),
        std::vector<std::string> { "error: File not found: " });
}

TEST(Shapefile_module, columns_are_declared_by_field_type)
{
    const auto folder = scratch_folder();
    const auto path = folder / "places.shp";
    // A point shape is a 4-byte type and two 8-byte doubles, which is the length of 20 selected
    // below.
    write_shp(path, 1, { point_shape(1, 2) });
    // The numeric fields differ in their decimals: POP has none and becomes int32, where nine
    // digits fit, while AREA has three and becomes float64. The quote inside one name checks that
    // the declaration escapes it.
    write_dbf(path,
        { { "NAME", 'C', 10 }, { "POP", 'N', 9 }, { "AREA", 'N', 12, 3 }, { "SAY\"WHAT", 'C', 3 }, { "WHEN", 'D', 8 } },
        { { { "x", "5", "1.5", "q", "20140315" } } });
    Connection connection;
    ASSERT_EQ(create(connection, path), "");
    // SQLite spells the types it knows in capitals.
    EXPECT_EQ(connection.rows("SELECT name, type FROM pragma_table_info('t')"),
        (std::vector<std::string> { "FID|INTEGER", "shape|geometryblob", "NAME|TEXT", "POP|int32", "AREA|float64",
            "SAY\"WHAT|TEXT", "WHEN|realdate" }));
    // Dates read as Julian day numbers at midnight.
    EXPECT_EQ(connection.rows("SELECT FID, NAME, POP, AREA, \"SAY\"\"WHAT\", date(\"WHEN\"), length(shape) FROM t"),
        std::vector<std::string> { "0|x|5|1.5|q|2014-03-15|20" });
    // No field of this table has the xml type, so its name is asked for directly. The none type
    // has no name and must raise.
    EXPECT_EQ(get_type_name(Value_type::xml), std::string("xmltext"));
    try {
        get_type_name(Value_type::none);
        FAIL();
    } catch (const Internal_error_exception& error) {
        EXPECT_EQ(error.code(), 3052);
        EXPECT_EQ(error.message(), "Unknown field type in get_type_name");
    }
}

TEST(Shapefile_module, fid_ranges_are_answered_by_one_filter)
{
    const auto folder = scratch_folder();
    Connection connection;
    ASSERT_EQ(create(connection, squares(folder, false)), "");
    const std::string range = "SELECT FID FROM t WHERE FID > 2 AND FID < 6";
    EXPECT_EQ(connection.rows(range), (std::vector<std::string> { "3", "4", "5" }));
    // Both bounds must appear in one index string. Results alone would not show this, since SQLite
    // could apply a bound that the module had not taken.
    EXPECT_NE(connection.plan(range).find("VIRTUAL TABLE INDEX 0:gt,lt,"), std::string::npos) << connection.plan(range);
    EXPECT_EQ(connection.rows("SELECT NAME FROM t WHERE FID = 3"), std::vector<std::string> { "s3" });
    // A number past the last record is an empty result, not an error.
    EXPECT_TRUE(connection.rows("SELECT NAME FROM t WHERE FID = 99").empty());
    EXPECT_EQ(connection.rows("SELECT count(*) FROM t"), std::vector<std::string> { "10" });
    EXPECT_EQ(connection.rows("SELECT rowid FROM t WHERE FID >= 8"), (std::vector<std::string> { "8", "9" }));
    // Numbers that are not whole, and values that are no numbers, keep
    // SQLite's meaning.
    EXPECT_EQ(connection.rows("SELECT FID FROM t WHERE FID < 2.5"), (std::vector<std::string> { "0", "1", "2" }));
    // Rounding the bound up to 8 and keeping the strict comparison would lose record 8. Likewise,
    // cutting 2.5 down to 2 in the query before would lose record 2.
    EXPECT_EQ(connection.rows("SELECT FID FROM t WHERE FID > 7.5"), (std::vector<std::string> { "8", "9" }));
    // Cutting the value to a whole number would wrongly find record 2.
    EXPECT_TRUE(connection.rows("SELECT FID FROM t WHERE FID = 2.5").empty());
    // SQLite orders text after all numbers, so every FID is less than 'abc' and the bound must not
    // exclude anything.
    EXPECT_EQ(connection.rows("SELECT count(*) FROM t WHERE FID < 'abc'"), std::vector<std::string> { "10" });
    // Bounds that cross must give an empty scan, not a range with a negative length.
    EXPECT_EQ(connection.rows("SELECT count(*) FROM t WHERE FID > 5 AND FID < 3"), std::vector<std::string> { "0" });
    // These bounds lie outside 32 bits, while record numbers are 32-bit. Plain narrowing could
    // wrap them into the range of real records and drop rows.
    EXPECT_EQ(
        connection.rows("SELECT count(*) FROM t WHERE FID < 1e12 AND FID > -1e12"), std::vector<std::string> { "10" });
    // A constraint on another column beside FID's is no argument of the
    // filter: two constraints never share one number.
    EXPECT_EQ(connection.rows("SELECT FID FROM t WHERE FID > 6 AND NAME = 's8' AND POP > 0"),
        std::vector<std::string> { "8" });
}

TEST(Shapefile_module, ascending_fid_order_is_consumed)
{
    const auto folder = scratch_folder();
    Connection connection;
    ASSERT_EQ(create(connection, squares(folder, false)), "");
    const std::string ascending = "SELECT FID FROM t WHERE FID > 6 ORDER BY FID";
    const std::string descending = "SELECT FID FROM t WHERE FID > 6 ORDER BY FID DESC";
    // SQLite names a temporary B-tree in the plan when it has to sort by itself. Its absence shows
    // that the module's own order was accepted; the descending query still needs the sort.
    EXPECT_EQ(connection.plan(ascending).find("TEMP B-TREE"), std::string::npos);
    EXPECT_NE(connection.plan(descending).find("TEMP B-TREE"), std::string::npos);
    EXPECT_EQ(connection.rows(ascending), (std::vector<std::string> { "7", "8", "9" }));
    EXPECT_EQ(connection.rows(descending), (std::vector<std::string> { "9", "8", "7" }));
}

TEST(Shapefile_module, a_table_scanned_twice_in_one_statement_returns_every_row_each_time)
{
    const auto folder = scratch_folder();
    Connection connection;
    ASSERT_EQ(create(connection, squares(folder, false)), "");
    // The self-join keeps two cursors on one table and restarts the inner scan for each outer row,
    // giving 10 * 10 rows. A cursor that did not rewind would return too few.
    EXPECT_EQ(connection.rows("SELECT count(*) FROM t AS a, t AS b"), std::vector<std::string> { "100" });
    const auto empty = folder / "empty.shp";
    // With no records a scan must be at its end straight after it starts.
    write_shp(empty, 1, {});
    write_dbf(empty, { { "N", 'N', 4 } }, {});
    ASSERT_EQ(create(connection, empty, "e"), "");
    EXPECT_TRUE(connection.rows("SELECT * FROM e").empty());
}

TEST(Shapefile_module, match_tests_each_shape_against_the_filter_envelopes)
{
    for (const bool with_index : { false, true }) {
        const auto folder = scratch_folder();
        Connection connection;
        ASSERT_EQ(create(connection, squares(folder, with_index)), "");
        // The window spans 2.5 to 3.5 in x and 2.5 to 3.2 in y, so it overlaps square 2 (2 to 3)
        // and square 3 (3 to 4) and no other.
        const std::string one = "SELECT FID FROM t WHERE shape MATCH '" + envelope_text(2.5, 2.5, 3.5, 3.2) + "'";
        EXPECT_EQ(connection.rows(one), (std::vector<std::string> { "2", "3" })) << with_index;
        const std::string plan = connection.plan(one);
        // Index number 1 must be chosen exactly when the .sbn exists. The rows are the same either
        // way, so only the plan tells the two paths apart.
        EXPECT_EQ(plan.find("INDEX 1:") != std::string::npos, with_index) << plan;
        // One envelope lies inside square 0 and the other inside square 8. A shape needs to meet
        // only one of them, and the ORDER BY makes the comparison independent of the order in
        // which the bin tree yields records.
        const std::string two = "SELECT FID FROM t WHERE shape MATCH '" + envelope_text(0.2, 0.2, 0.4, 0.4) + "|"
            + envelope_text(8.5, 8.5, 8.6, 8.6) + "' ORDER BY FID";
        EXPECT_EQ(connection.rows(two), (std::vector<std::string> { "0", "8" })) << with_index;
        EXPECT_TRUE(
            connection.rows("SELECT FID FROM t WHERE shape MATCH '" + envelope_text(20, 20, 30, 30) + "'").empty());
        EXPECT_TRUE(connection.rows("SELECT FID FROM t WHERE shape MATCH NULL").empty());
        // Bound filter texts.
        sqlite3_stmt* statement = nullptr;
        // The value of a parameter is unknown while the statement is prepared, so the filter text
        // has to be decoded when the scan starts.
        ASSERT_EQ(
            sqlite3_prepare_v2(connection.get(), "SELECT count(*) FROM t WHERE shape MATCH ?", -1, &statement, nullptr),
            SQLITE_OK);
        const std::string all = envelope_text(-1, -1, 11, 11);
        sqlite3_bind_text(statement, 1, all.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(statement, 0), 10);
        // Must come before the connection closes at the end of this round.
        sqlite3_finalize(statement);
    }
    // A point matches an envelope that holds it.
    const auto folder = scratch_folder();
    const auto path = folder / "point.shp";
    // A point shape stores no box, so its envelope has to be built from the coordinates
    // themselves.
    write_shp(path, 1, { point_shape(5, 5), point_shape(50, 50) });
    write_dbf(path, { { "N", 'N', 4 } }, { { { "1" } }, { { "2" } } });
    Connection connection;
    ASSERT_EQ(create(connection, path), "");
    EXPECT_EQ(connection.rows("SELECT N FROM t WHERE shape MATCH '" + envelope_text(4, 4, 6, 6) + "'"),
        std::vector<std::string> { "1" });
}

TEST(Shapefile_module, a_bin_tree_of_another_shape_count_still_answers_match_exactly)
{
    const auto folder = scratch_folder();
    const auto path = squares(folder, true);
    Bytes sbn = read_file(folder / "squares.sbn");
    // The header now claims 943000000 shapes where the shapefile has ten, so the tree no longer
    // agrees with the table it belongs to.
    put_big32(sbn, 28, 943000000);
    write_file(folder / "squares.sbn", sbn);
    Connection connection;
    ASSERT_EQ(create(connection, path), "");
    const std::string one = "SELECT FID FROM t WHERE shape MATCH '" + envelope_text(2.5, 2.5, 3.5, 3.2) + "'";
    EXPECT_EQ(connection.rows(one), (std::vector<std::string> { "2", "3" }));
    // This query and the next catch opposite mistakes: returning every record untested would fail
    // here, and losing records would fail on the window that covers all ten.
    EXPECT_TRUE(connection.rows("SELECT FID FROM t WHERE shape MATCH '" + envelope_text(20, 20, 30, 30) + "'").empty());
    EXPECT_EQ(connection.rows("SELECT count(*) FROM t WHERE shape MATCH '" + envelope_text(-1, -1, 11, 11) + "'"),
        std::vector<std::string> { "10" });
}

TEST(Shapefile_module, shape_bytes_too_short_for_their_type_have_no_envelope)
{
    const Bytes point = point_shape(1, 2);
    const Bytes polygon = multi_path_shape(5, { { { 0, 0 }, { 1, 1 }, { 0, 0 } } });
    EXPECT_FALSE(shape_envelope(point.data(), point.size()).is_empty());
    EXPECT_FALSE(shape_envelope(polygon.data(), polygon.size()).is_empty());
    // A point needs 4 bytes of type and 16 of coordinates, so each length from 0 to 19 is too
    // short.
    for (std::size_t size = 0; size < 20; ++size)
        EXPECT_TRUE(shape_envelope(point.data(), size).is_empty()) << size;
    // A polygon's box ends at byte 36, after the 4-byte type and four doubles. Shorter buffers
    // must give an empty envelope.
    for (std::size_t size = 0; size < 36; ++size)
        EXPECT_TRUE(shape_envelope(polygon.data(), size).is_empty()) << size;
    // The length alone would be enough for a box, so the null pointer has to be tested as well.
    EXPECT_TRUE(shape_envelope(nullptr, 40).is_empty());
    EXPECT_EQ(decode_filter_envelopes("").size(), 1u);
    EXPECT_TRUE(decode_filter_envelopes("").front().is_empty());
    EXPECT_EQ(decode_filter_envelopes(envelope_text(0, 0, 1, 1) + "|" + envelope_text(2, 2, 3, 3)).size(), 2u);
}

TEST(Shapefile_module, deleted_records_are_no_rows_and_fid_stays_the_record_number)
{
    const auto folder = scratch_folder();
    Connection connection;
    ASSERT_EQ(create(connection, squares(folder, true, { 0, 4, 9 })), "");
    // Records 0 and 4 are skipped without renumbering those after them: s5 keeps FID 5.
    EXPECT_EQ(connection.rows("SELECT FID, NAME FROM t WHERE FID < 6"),
        (std::vector<std::string> { "1|s1", "2|s2", "3|s3", "5|s5" }));
    EXPECT_EQ(connection.rows("SELECT count(*) FROM t"), std::vector<std::string> { "7" });
    EXPECT_TRUE(connection.rows("SELECT * FROM t WHERE FID = 4").empty());
    // The window overlaps squares 3 and 4. Record 4 is deleted but still has its box in the bin
    // tree, so the MATCH path must test for deletion too.
    EXPECT_EQ(connection.rows("SELECT FID FROM t WHERE shape MATCH '" + envelope_text(3.5, 3.5, 4.5, 4.5) + "'"),
        std::vector<std::string> { "3" });
}

TEST(Shapefile_module, a_damaged_record_is_an_sql_error)
{
    const auto folder = scratch_folder();
    const auto path = squares(folder, false);
    Bytes shx = read_file(folder / "squares.shx");
    // An .shx has a 100-byte header and then 8 bytes per record, so byte 140 holds the offset of
    // record 5. Offsets count 16-bit words: 1 << 24 points 32 MiB into the file, far past its end.
    put_big32(shx, 100 + 8 * 5, 1 << 24);
    write_file(folder / "squares.shx", shx);
    Connection connection;
    ASSERT_EQ(create(connection, path), "");
    // The shape is read when its column is: without it the record serves.
    EXPECT_EQ(connection.rows("SELECT count(FID) FROM t"), std::vector<std::string> { "10" });
    const auto rows = connection.rows("SELECT FID, length(shape) FROM t");
    // Records 0 to 4 are read, then record 5 stops the scan: five rows and the error entry.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.back(), "error: Shape_file::V_file invalid file position in get binary geometry.");
}

TEST(Shapefile_module, registering_twice_is_misuse_and_keeps_the_first)
{
    const auto folder = scratch_folder();
    Connection connection;
    // The constructor has already registered the module, so this is the second call on the same
    // handle. It must be refused and leave the first registration working, as the query below
    // shows.
    EXPECT_EQ(register_shapefile_module(connection.get(), nullptr, nullptr), SQLITE_MISUSE);
    ASSERT_EQ(create(connection, squares(folder, false)), "");
    EXPECT_EQ(connection.rows("SELECT count(*) FROM t"), std::vector<std::string> { "10" });
    // Another connection registers on its own.
    Connection other;
    EXPECT_EQ(register_shapefile_module(other.get(), nullptr, nullptr), SQLITE_MISUSE);
}

TEST(Shapefile_module, a_file_schema_cannot_reach_the_module_through_its_views)
{
    const auto folder = scratch_folder();
    const auto shapefile = squares(folder, false);
    const auto database = folder / "outside.sqlite";
    {
        // The inner scope closes this connection, so the next one loads the table, view and
        // trigger from the file as it would with any database it is given.
        Connection connection(database);
        ASSERT_EQ(create(connection, shapefile), "");
        connection.rows("CREATE VIEW v AS SELECT * FROM t");
        connection.rows("CREATE TABLE log(n)");
        connection.rows("CREATE TRIGGER g AFTER INSERT ON log BEGIN SELECT count(*) FROM t; END");
    }
    Connection connection(database);
    // Naming the table directly in a statement stays allowed; only the way through stored schema
    // is barred.
    EXPECT_EQ(connection.rows("SELECT count(*) FROM t"), std::vector<std::string> { "10" });
    const auto through_view = connection.rows("SELECT count(*) FROM v");
    ASSERT_EQ(through_view.size(), 1u);
    EXPECT_NE(through_view.front().find("unsafe use of virtual table"), std::string::npos) << through_view.front();
    // SQLite compiles the trigger's body together with the INSERT, so the INSERT itself fails with
    // the message.
    const auto through_trigger = connection.rows("INSERT INTO log VALUES (1)");
    ASSERT_EQ(through_trigger.size(), 1u);
    EXPECT_NE(through_trigger.front().find("unsafe use of virtual table"), std::string::npos);
}

TEST(Shapefile_module, serves_as_an_automatic_extension)
{
    const auto folder = scratch_folder();
    // SQLite declares automatic extensions as functions without arguments but calls them with the
    // three arguments of an extension entry point, which is why the cast is needed.
    const auto entry = reinterpret_cast<void (*)()>(register_shapefile_module);
    ASSERT_EQ(sqlite3_auto_extension(entry), SQLITE_OK);
    // Installing it again changes nothing.
    ASSERT_EQ(sqlite3_auto_extension(entry), SQLITE_OK);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // The list of automatic extensions is shared by the whole process. Left in place, the entry
    // would register the module on each later connection, and the expectation in the Connection
    // constructor would fail with SQLITE_MISUSE. The handle opened above keeps its registration.
    sqlite3_cancel_auto_extension(entry);
    const std::string sql = "CREATE VIRTUAL TABLE t USING SHAPEFILE('" + squares(folder, false).string() + "')";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The refusal shows that opening the database had already registered the module.
    EXPECT_EQ(register_shapefile_module(db, nullptr, nullptr), SQLITE_MISUSE);
    sqlite3_close(db);
}

TEST(Shapefile_module, a_projection_file_the_engine_refuses_fails_the_creation)
{
    const auto folder = scratch_folder();
    const auto path = squares(folder, false);
    // The texts are an unclosed definition, 10 MiB without any structure, and 10 MiB of opening
    // brackets, which would exhaust the stack of a parser that recursed without a limit.
    for (const std::string& text : { std::string("GEOGCS[\"broken\""), std::string(10 * 1024 * 1024, 'x'),
             "PROJCS[\"x\"," + std::string(10 * 1024 * 1024, '[') }) {
        write_file(folder / "squares.prj", Bytes(text.begin(), text.end()));
        Connection connection;
        const std::string result = create(connection, path);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The printed text is cut in case the message is huge.
        EXPECT_EQ(result.rfind("error: ", 0), 0u) << result.substr(0, 200);
        // The message must not carry the 10 MiB input back to the caller.
        EXPECT_LT(result.size(), 1000u);
    }
}

} // namespace shapefile_module_test
