// The small SQL functions of every connection: ApproxEq, the standard
// deviation aggregates (beside Python's statistics module) and ST_IsValid of
// both blob layouts.

#include "blob_bytes.h"
#include "sql_connection.h"
#include "tool_runner.h"

#include "geodatabase/sql/numeric_functions.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

namespace small_functions_test {

using namespace sql_test;
namespace Gdb = Vexa_runtimecore::Geodatabase;

// Each test opens a scratch database through Sql_connection, runs one select per check and
// compares the text it returns, where NULL reads "NULL" and a failed statement reads "error: ...".
// The deviation aggregates are checked twice: on a few values that can be worked out by hand, then
// on seeded random columns that go both into the table and into a text file read by a Python
// script. double_text writes the numbers for both sides in the shortest form that reads back as
// the same double, so the engine and Python start from equal data. The ST_IsValid tests bind
// whole, damaged and cut blobs as statement parameters.
std::string double_text(double value)
{
    // The longest text of a double has 24 characters, as in -1.7976931348623157e+308, so to_chars
    // cannot run out of room here.
    char text[32];
    // to_chars writes no terminating zero; the returned end pointer is what bounds the string.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

TEST(Approx_eq, tolerances_and_arguments)
{
    Sql_connection db(scratch_path("approx.sqlite"));
    struct Case
    {
        // Pasted into the statement as SQL, so SQLite evaluates the sums and products and text
        // needs its own quotes.
        const char* arguments;
        const char* result;
    };
    // The pairs bracket the tolerance. It grows with the operands: at 1e300 a relative difference
    // of 2e-15 passes and 1e-14 does not. Against zero the limit lies between 5e-17 and 1e-16.
    const Case cases[] = {
        { "1.0, 1.0 + 1e-15", "1" },
        { "1.0, 1.1", "0" },
        // Zero compares like any other number.
        { "0, 5", "0" },
        { "5, 0", "0" },
        { "0, 0.0", "1" },
        { "0, 5e-17", "1" },
        { "0, 1e-16", "0" },
        { "1e300, 1e300 * (1 + 2e-15)", "1" },
        { "1e300, 1e300 * (1 + 1e-14)", "0" },
        { "-1e-3, 1e-3", "0" },
        { "3, 3", "1" },
        { "NULL, 1", "NULL" },
        { "1, NULL", "NULL" },
        { "'a', 1", "error: Invalid argument type for ApproxEq" },
        { "1, x'00'", "error: Invalid argument type for ApproxEq" },
        // Text that reads as a number is a number.
        { "'2.5', 2.5", "1" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.value(std::string("select ApproxEq(") + c.arguments + ")"), c.result) << c.arguments;
    // Called directly because SQLite turns a NaN result into NULL, so a NaN would not reach the
    // function through SQL.
    EXPECT_TRUE(Gdb::approx_equal(-0.0, 0.0));
    EXPECT_FALSE(Gdb::approx_equal(std::nan(""), std::nan("")));
}

TEST(Stddev, the_deviation_aggregates_over_numbers_only)
{
    Sql_connection db(scratch_path("stddev.sqlite"));
    // Group 1 has eight numbers with sum 40 and mean 5; the squared deviations add up to 32. The
    // population variance is 32 / 8 = 4, the sample variance 32 / 7. Column v has no declared
    // type, so the text and the blob keep their storage class; counting any of the three other
    // rows would change the divisor.
    ASSERT_EQ(db.execute("create table t (g integer, v);"
                         "insert into t values (1, 2), (1, 4), (1, 4), (1, 4), (1, 5), (1, 5), (1, 7), (1, 9),"
                         "(1, NULL), (1, 'text'), (1, x'01'), (2, 3.5), (3, NULL), (3, 'abc')"),
        "");
    // std::stod throws on "NULL" and on an error text, so a query without a number fails the test.
    const auto number = [&db](const std::string& sql) { return std::stod(db.value(sql)); };
    EXPECT_NEAR(number("select stddev(v) from t where g = 1"), 2.138089935299395, 1e-14);
    EXPECT_NEAR(number("select stddev_samp(v) from t where g = 1"), 2.138089935299395, 1e-14);
    EXPECT_DOUBLE_EQ(number("select stddev_pop(v) from t where g = 1"), 2.0);
    EXPECT_NEAR(number("select var(v) from t where g = 1"), 32.0 / 7.0, 1e-14);
    // A single value would make the sample divisor n - 1 zero; the result is 0.0 and not NULL.
    EXPECT_EQ(db.value("select stddev(v) from t where g = 2"), "0.0");
    EXPECT_EQ(db.value("select stddev_pop(v) from t where g = 2"), "0.0");
    EXPECT_EQ(db.value("select var(v) from t where g = 2"), "0.0");
    for (const char* function : { "stddev", "stddev_samp", "stddev_pop", "var" }) {
        // Group 3 has rows but no numbers, group 4 has no rows at all; both must end as NULL.
        EXPECT_EQ(db.value(std::string("select ") + function + "(v) from t where g = 3"), "NULL") << function;
        EXPECT_EQ(db.value(std::string("select ") + function + "(v) from t where g = 4"), "NULL") << function;
    }
    // One state per group.
    EXPECT_EQ(db.value("select group_concat(d, ' ') from (select g, ifnull(stddev_pop(v), 'NULL') as d from t "
                       "group by g order by g)"),
        "2.0 0.0 NULL");
}

// 100 generated columns of different sizes, scales and offsets; Python's
// statistics module computes with exact fractions.
TEST(Stddev, agrees_with_pythons_statistics)
{
    Sql_connection db(scratch_path("columns.sqlite"));
    ASSERT_EQ(db.execute("create table t (g integer, v real)"), "");
    // The fixed seed repeats the run. The standard leaves the algorithm of normal_distribution
    // open, so another library may give other values; the expected results are computed from the
    // same values and follow them.
    std::mt19937_64 random(124);
    std::ostringstream python_input;
    // One transaction around the 100 inserts spares a commit for each of them.
    ASSERT_EQ(db.execute("begin"), "");
    for (int column = 0; column < 100; ++column) {
        // From 2 to 201 values: statistics.stdev raises an error for fewer than two.
        const int count = 2 + static_cast<int>(random() % 200);
        // Powers of ten from 1e-6 to 1e6; a remainder of 9 gives 1e3.
        const double scale = std::pow(10.0, static_cast<int>(random() % 13) - 6);
        // Means of up to a hundred deviations: the data, not the sum, then
        // limits what a double can tell.
        const double offset = scale * static_cast<double>(random() % 100) * (random() % 2 ? 1 : -1);
        std::normal_distribution<double> normal(offset, scale);
        python_input << column;
        std::string values;
        for (int i = 0; i < count; ++i) {
            const double value = normal(random);
            python_input << ' ' << double_text(value);
            values += (values.empty() ? "(" : ",(") + std::to_string(column) + "," + double_text(value) + ")";
        }
        python_input << '\n';
        ASSERT_EQ(db.execute("insert into t values " + values), "");
    }
    ASSERT_EQ(db.execute("commit"), "");
    const auto input = scratch_path("columns.txt");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // Python reads it.
    std::ofstream(input) << python_input.str();
    const std::string script = "import statistics,sys\n"
                               "for line in open(sys.argv[1]):\n"
                               "    f=line.split(); v=[float(x) for x in f[1:]]\n"
                               "    print(f[0], repr(statistics.stdev(v)), repr(statistics.pstdev(v)),"
                               " repr(statistics.variance(v)))\n";
    const auto script_path = scratch_path("stdev.py");
    std::ofstream(script_path) << script;
    std::istringstream expected(
        geodatabase_test::run_tool(std::string(PYTHON3_TOOL) + " " + script_path.string() + " " + input.string()));
    int rows = 0;
    for (std::string line; std::getline(expected, line); ++rows) {
        std::istringstream fields(line);
        std::string column;
        double sample = 0;
        double population = 0;
        double variance = 0;
        fields >> column >> sample >> population >> variance;
        const double engine_sample = std::stod(db.value("select stddev(v) from t where g = " + column));
        const double engine_population = std::stod(db.value("select stddev_pop(v) from t where g = " + column));
        const double engine_variance = std::stod(db.value("select var(v) from t where g = " + column));
        // The bounds are relative because the scales span twelve powers of ten. Squaring doubles a
        // small relative error, hence 2e-12 for the variance.
        EXPECT_NEAR(engine_sample, sample, 1e-12 * sample) << "column " << column;
        EXPECT_NEAR(engine_population, population, 1e-12 * population) << "column " << column;
        EXPECT_NEAR(engine_variance, variance, 2e-12 * variance) << "column " << column;
    }
    // If the script prints nothing, the loop compares nothing; this count is what fails then.
    EXPECT_EQ(rows, 100);
}

TEST(St_is_valid, geopackage_blobs)
{
    {
        Sql_connection maker(scratch_path("valid.gpkg"));
        ASSERT_EQ(maker.execute("create table gpkg_contents (table_name text)"), "");
    }
    Sql_connection db(scratch_path("valid.gpkg"));
    const Bytes point = wkb_point(1, 2);
    struct Case
    {
        const char* name;
        Bytes blob;
        const char* valid;
    };
    // Bytes 0 and 1 are the magic "GP". The header without an envelope takes 8 bytes, then comes
    // the WKB byte order, so byte 9 is the low byte of the geometry type.
    Bytes wrong_magic = gpkg_blob(0x01, 4326, point);
    wrong_magic[1] = 'Q';
    Bytes unknown_type = gpkg_blob(0x01, 4326, point);
    unknown_type[9] = 8;
    const double box[4] = { 1, 1, 2, 2 };
    // 8 header bytes and 21 of WKB; the cut at 16 falls inside the x coordinate.
    const Bytes whole = gpkg_blob(0x01, 4326, point);
    // In the flags byte, bits 1 to 3 are the envelope code: 0x03 gives 1, 0x0B gives 5, which is
    // not defined. 0x20 marks an extended blob and 0x40 is reserved.
    const Case cases[] = {
        { "point", gpkg_blob(0x01, 4326, point), "1" },
        { "point with envelope", gpkg_blob(0x03, 4326, point, box), "1" },
        { "srs_id -1", gpkg_blob(0x01, -1, point), "1" },
        { "srs_id -2", gpkg_blob(0x01, -2, point), "0" },
        { "extended", gpkg_blob(0x21, 4326, point), "0" },
        { "reserved bit", gpkg_blob(0x41, 4326, point), "0" },
        { "envelope code 5", gpkg_blob(0x0B, 4326, point), "0" },
        { "magic", wrong_magic, "0" },
        { "type 8", unknown_type, "0" },
        { "cut", Bytes(whole.begin(), whole.begin() + 16), "0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.value_of_blob("select ST_IsValid(?)", c.blob), c.valid) << c.name;
    // NULL counts as valid while an empty blob does not, so the two must stay distinct.
    EXPECT_EQ(db.value("select ST_IsValid(NULL)"), "1");
    EXPECT_EQ(db.value("select ST_IsValid(x'')"), "0");
    // Text and numbers give 0, not an error, even when the text starts with the magic letters.
    EXPECT_EQ(db.value("select ST_IsValid('GP')"), "0");
    EXPECT_EQ(db.value("select ST_IsValid(7)"), "0");
}

TEST(St_is_valid, spatial_type_blobs)
{
    Sql_connection db(scratch_path("valid.sqlite"));
    const Bytes line = st_line(4326, { { 0, 0 }, { 10, 5 } });
    // One byte too many is refused like a cut blob: the length has to match exactly.
    Bytes longer = line;
    longer.push_back(0);
    Bytes wrong_magic = line;
    wrong_magic[0] = 99;
    EXPECT_EQ(db.value_of_blob("select ST_IsValid(?)", line), "1");
    // A line of one point passes.
    EXPECT_EQ(db.value_of_blob("select ST_IsValid(?)", st_line(4326, { { 3, 4 } })), "1");
    EXPECT_EQ(db.value_of_blob("select ST_IsValid(?)", longer), "0");
    EXPECT_EQ(db.value_of_blob("select ST_IsValid(?)", wrong_magic), "0");
    EXPECT_EQ(db.value_of_blob("select ST_IsValid(?)", Bytes(line.begin(), line.begin() + 12)), "0");
    EXPECT_EQ(db.value("select ST_IsValid(NULL)"), "1");
    EXPECT_EQ(db.value("select ST_IsValid(1.5)"), "0");
}

} // namespace small_functions_test
