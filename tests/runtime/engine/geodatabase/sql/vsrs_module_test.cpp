// The spatial-reference virtual table: built-in systems computed from the
// projection engine, user rows in st_aux_spatial_reference_systems, the
// filter modes, and writes refused where the rows are not the file's.

#include "sql_connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vsrs_module_test {

using namespace sql_test;

// GoogleTest builds a new fixture object for each test, and db_ is opened in its constructor,
// before SetUp runs. Each test therefore starts from a file holding just the virtual table and
// what creating it sets up, so numbers such as 300001 for the first user row do not depend on
// which tests ran before.
class Vsrs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // execute answers an empty string on success and the error text otherwise. The fatal
        // assertion matters here: when it fails in SetUp, GoogleTest skips the test body instead
        // of running it without the table.
        ASSERT_EQ(db_.execute("CREATE VIRTUAL TABLE st_spatial_reference_systems USING VSRS()"), "");
    }

    static std::filesystem::path fresh_file()
    {
        const std::filesystem::path path = scratch_path("vsrs.db");
        // A file left by an earlier run would already hold the table, and the CREATE in SetUp
        // would fail. remove only returns false when there is no such file, so a first run passes
        // too.
        std::filesystem::remove(path);
        return path;
    }

    Sql_connection db_ { fresh_file() };
};

TEST_F(Vsrs, built_in_rows_by_srid)
{
    EXPECT_EQ(db_.value("SELECT count(*) FROM st_spatial_reference_systems WHERE srid = 4326"), "1");
    EXPECT_EQ(db_.value("SELECT auth_srid || ' ' || auth_name FROM st_spatial_reference_systems WHERE srid = 4326"),
        "4326 EPSG");
    // The 21 characters are GEOGCS[ (7), two quotation marks and the 12 letters, digits and
    // underscores of the name between them.
    EXPECT_EQ(db_.value("SELECT substr(srtext, 1, 21) FROM st_spatial_reference_systems WHERE srid = 4326"),
        "GEOGCS[\"GCS_WGS_1984\"");
    // 0 stands for 4326 under its own srid.
    EXPECT_EQ(db_.value("SELECT srid || ' ' || auth_srid FROM st_spatial_reference_systems WHERE srid = 0"), "0 4326");
    // The AND folds two checks into one value: "1" means that both hold, and "0" that at least one
    // fails.
    EXPECT_EQ(db_.value("SELECT xyunits > 1 AND object_flags = 589952 FROM st_spatial_reference_systems "
                        "WHERE srid = 3857"),
        "1");
    // Unknown codes and a text where an integer is wanted give no rows.
    EXPECT_EQ(db_.value("SELECT count(*) FROM st_spatial_reference_systems WHERE srid = 1"), "0");
    EXPECT_EQ(db_.value("SELECT count(*) FROM st_spatial_reference_systems WHERE srid = 'x'"), "0");
}

TEST_F(Vsrs, default_row_inserts_and_refused_writes)
{
    // This row is there before any insert, so creating the virtual table also gives the file its
    // first user row. The later numbering and row counts build on it.
    EXPECT_EQ(db_.value("SELECT auth_name || ' ' || srtext || ' ' || falsex || ' ' || xyunits FROM "
                        "st_spatial_reference_systems WHERE srid = 300000"),
        "VEXA UNKNOWN -450359962737.05 10000.0");
    ASSERT_EQ(db_.execute("INSERT INTO st_spatial_reference_systems (srid, auth_name, srtext, falsex, falsey, "
                          "xyunits) VALUES (5, 'MINE', 'LOCAL', 1, 2, 100)"),
        "");
    // The srid 5 in the insert is not kept. The new row gets the number after the row 300000, and
    // last_insert_rowid reports that number rather than the one asked for.
    EXPECT_EQ(db_.value("SELECT last_insert_rowid()"), "300001");
    // The insert named none of these five columns, so the values read here are the ones the module
    // fills in itself.
    EXPECT_EQ(db_.value("SELECT falsez || ' ' || zunits || ' ' || falsem || ' ' || munits || ' ' || object_flags "
                        "FROM st_aux_spatial_reference_systems WHERE srid = 300001"),
        "0.0 1.0 0.0 1.0 1");
    EXPECT_EQ(db_.value("SELECT srtext FROM st_spatial_reference_systems WHERE srid = 300001"), "LOCAL");
    EXPECT_EQ(db_.execute("DELETE FROM st_spatial_reference_systems WHERE srid = 4326"), "authorization denied");
    // An update is refused even for a user row, unlike a delete. The next check reads the stored
    // text to show that the refused statement changed nothing.
    EXPECT_NE(db_.execute("UPDATE st_spatial_reference_systems SET srtext = 'x' WHERE srid = 300001"), "");
    EXPECT_EQ(db_.value("SELECT srtext FROM st_aux_spatial_reference_systems WHERE srid = 300001"), "LOCAL");
    EXPECT_EQ(db_.execute("DELETE FROM st_spatial_reference_systems WHERE srid = 300001"), "");
    // The one row left is 300000, so the delete reached the stored table and took 300001 alone.
    EXPECT_EQ(db_.value("SELECT count(*) FROM st_aux_spatial_reference_systems"), "1");
    EXPECT_NE(db_.execute("ALTER TABLE st_spatial_reference_systems RENAME TO other"), "");
}

TEST_F(Vsrs, aux_rows_keep_long_and_non_text_values)
{
    const std::string long_text(5000, 'w');
    // Writing to the stored table directly goes round the module's insert, so the chosen srids and
    // the blob in a text column stay as given. That is how the module comes to read a value it
    // would not expect.
    ASSERT_EQ(db_.execute("INSERT INTO st_aux_spatial_reference_systems (srid, srtext, falsex, falsey, xyunits) "
                          "VALUES (300010, '"
                  + long_text + "', 0, 0, 1), (300011, x'00', 0, 0, 1)"),
        "");
    EXPECT_EQ(db_.value("SELECT length(srtext) FROM st_spatial_reference_systems WHERE srid = 300010"), "5000");
    // A scan reads the long text first; the number that follows is no text.
    EXPECT_EQ(db_.value("SELECT group_concat(coalesce(length(srtext), 'NULL')) FROM st_spatial_reference_systems "
                        "WHERE srid >= 300010"),
        "5000,NULL");
}

// The rows of a table in an attached file are that file's.
TEST_F(Vsrs, an_attached_schema_keeps_its_own_rows)
{
    const auto other = scratch_path("vsrs_other.db");
    std::filesystem::remove(other);
    // The three statements run in one call, and the insert gives no srid. The row still becomes
    // 300001, because the attached file numbers from its own first row and not from main's.
    ASSERT_EQ(db_.execute("attach '" + other.string()
                  + "' as other;"
                    "create virtual table other.st_spatial_reference_systems using VSRS();"
                    "insert into other.st_spatial_reference_systems (srtext, falsex, falsey, xyunits) values "
                    "('THERE', 0, 0, 1)"),
        "");
    EXPECT_EQ(db_.value("select srtext from other.st_aux_spatial_reference_systems where srid = 300001"), "THERE");
    // The single row is main's own 300000, which shows that the insert through the other schema
    // did not land here.
    EXPECT_EQ(db_.value("select count(*) from main.st_aux_spatial_reference_systems"), "1");
    EXPECT_EQ(db_.execute("delete from other.st_spatial_reference_systems where srid = 300001"), "");
    EXPECT_EQ(db_.value("select count(*) from other.st_aux_spatial_reference_systems"), "1");
}

TEST_F(Vsrs, authority_and_text_filters)
{
    // The authority name matches whatever its case: 'epsg' finds the rows that report EPSG.
    EXPECT_EQ(db_.value("SELECT group_concat(srid) FROM st_spatial_reference_systems WHERE auth_name = 'epsg' AND "
                        "auth_srid = 3857"),
        "3857");
    EXPECT_EQ(db_.value("SELECT group_concat(srid) FROM st_spatial_reference_systems WHERE auth_name = 'VEXA' AND "
                        "auth_srid = 300000"),
        "300000");
    // The text is read back from the table rather than written out, so the filter gets exactly
    // what the module produces. The full text answers 4326 alone, and not also the row with srid 0
    // that stands for the same system.
    const std::string text = db_.value("SELECT srtext FROM st_spatial_reference_systems WHERE srid = 4326");
    EXPECT_EQ(
        db_.value("SELECT group_concat(srid) FROM st_spatial_reference_systems WHERE srtext = '" + text + "'"), "4326");
    EXPECT_EQ(db_.value("SELECT count(*) FROM st_spatial_reference_systems WHERE srtext = ''"), "0");
}

// Filters of the wrong kind or of any length give no rows, never an error.
TEST_F(Vsrs, odd_filter_values_give_no_rows)
{
    const char* conditions[] = {
        "srid = NULL",
        "srid = x'0000000000000000000000'",
        "srid = 1e300",
        "srid = -4326",
        "auth_name = NULL AND auth_srid = 4326",
        "auth_name = x'45505347' AND auth_srid = 4326",
        "auth_name = 'EPSG' AND auth_srid = 'x'",
        "srtext = NULL",
        "srtext = x'00'",
        "srtext = 'GEOGCS['",
    };
    // count(*) yields a row even when nothing matches, so "0" means that the query ran to its end.
    // The streamed condition names the entry that failed.
    for (const char* condition : conditions)
        EXPECT_EQ(db_.value(std::string("SELECT count(*) FROM st_spatial_reference_systems WHERE ") + condition), "0")
            << condition;
    // Every bracket opens and none closes, so the text is both very long and never complete.
    const std::string long_text(100000, '[');
    EXPECT_EQ(db_.value("SELECT count(*) FROM st_spatial_reference_systems WHERE srtext = '" + long_text + "'"), "0");
}

TEST_F(Vsrs, full_scan_in_code_order_then_aux_rows)
{
    // The sums count how often each code turns up, so a 1 means it is neither missing nor
    // repeated. The largest srid is the user row 300000, above the built-in codes.
    EXPECT_EQ(db_.value("SELECT (count(*) > 1000) || ' ' || sum(srid = 4326) || ' ' || sum(srid = 3857) || ' ' || "
                        "max(srid) FROM st_spatial_reference_systems"),
        "1 1 1 300000");
    // With an empty OVER (), lag gives the row before in the order the scan delivers. A count of 0
    // means that srids strictly rise, with no repeats. The first row has no predecessor, and its
    // NULL comparison is not counted.
    EXPECT_EQ(db_.value("SELECT count(*) FROM (SELECT srid, lag(srid) OVER () AS before FROM "
                        "st_spatial_reference_systems) WHERE before >= srid"),
        "0");
}

} // namespace vsrs_module_test
