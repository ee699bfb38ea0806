// GDAL and shapelib as the oracles of the shapefile reader and its virtual
// table: layers generated here, written by ogr2ogr (points, multipoints,
// polylines, polygons with holes, their Z, M and Z-only forms; C, N, D
// fields; a .prj) or by the test writer (F and L fields, deleted records),
// then read through SHAPEFILE on a bare SQLite connection beside GDAL's
// Python bindings, shpdump and dbfdump: every row, value, shape type, box
// and Z vertex, and MATCH over random windows with and without a .sbn that
// GDAL reads too.

#include "shapefile_scratch.h"
#include "shapefile_writer.h"
#include "tool_runner.h"

#include "geodatabase/shapefile/Shapefile_reader.h"
#include "geodatabase/shapefile/register_shapefile_module.h"
#include "geodatabase/shapefile/shapefile_match.h"

#include "common/text/base64.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"
#include "geometry/operators/Byte_buffer.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace shapefile_oracle_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geodatabase;
using namespace shapefile_test;
using geodatabase_test::run_tool;

// Cuts text at each separator and keeps empty fields, so a caller can address fields by position.
// Empty text gives an empty list, not a list of one empty field.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, separator))
        fields.push_back(field);
    // getline reports no field after a final separator. Without this step "window|3|" would split
    // into two fields and reading the third, an empty id list, would run past the end.
    if (!text.empty() && text.back() == separator)
        fields.emplace_back();
    return fields;
}

// Parses a padded number without regard to the locale. Blank or unparsable text gives 0, and
// whatever follows the number is ignored, so "  12.5)" gives 12.5. The leading blanks are skipped
// by hand because from_chars does not skip them.
double number(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    double value = 0;
    if (first != std::string::npos)
        std::from_chars(text.data() + first, text.data() + text.size(), value);
    return value;
}

// One feature as GDAL reads it.
struct Gdal_row
{
    std::array<double, 4> box {}; // minx, maxx, miny, maxy
    // Set for a feature without geometry. Its box then stays at zeros, so a reader must test this
    // flag before using the box.
    bool empty = false;
    std::vector<std::string> values;
    // Each entry is one "x y z" text. They arrive on a separate line of the script's output and
    // stay empty when no such line comes.
    std::vector<std::string> vertices;
};

// GDAL's side of the comparison. Rows are keyed by FID. windows[k] and hits[k] both answer the
// k-th window asked for: the first must lie within the features whose box meets it, the second
// within the first.
struct Gdal_answers
{
    std::map<long, Gdal_row> rows;
    std::vector<std::set<long>> windows;
    std::vector<std::set<long>> hits;
};

// Reads a blank-separated list of FIDs. Empty pieces are skipped because stol throws on them, so
// an empty text gives an empty set.
std::set<long> id_set(const std::string& text)
{
    std::set<long> ids;
    for (const std::string& id : split(text, ' '))
        if (!id.empty())
            ids.insert(std::stol(id));
    return ids;
}

// Runs the script once for the file and all windows, then sorts its output lines by their first
// field. Each window is minx, miny, maxx, maxy, while the boxes that come back are minx, maxx,
// miny, maxy.
Gdal_answers gdal_answers(const std::filesystem::path& shapefile, const std::vector<std::array<double, 4>>& windows)
{
    std::string command = std::string(PYTHON3_TOOL) + " " + SHAPEFILE_ORACLE_SCRIPT + " '" + shapefile.string() + "'";
    for (const auto& w : windows) {
        // Seventeen significant digits carry a double through text unchanged, so GDAL filters by
        // the very window the engine gets. One number takes at most 24 characters, so four with
        // their separators stay near 100.
        char text[200];
        std::snprintf(text, sizeof text, " %.17g,%.17g,%.17g,%.17g", w[0], w[1], w[2], w[3]);
        command += text;
    }
    Gdal_answers answers;
    // Sized before parsing so that the script's window number can be used directly as an index,
    // and a window without an output line counts as an empty answer.
    answers.windows.resize(windows.size());
    answers.hits.resize(windows.size());
    for (const std::string& line : geodatabase_test::output_lines(run_tool(command))) {
        const auto fields = split(line, '|');
        if (fields[0] == "row") {
            // operator[] creates the row on first mention, so the row line and the vertex line of
            // a feature may come in either order.
            Gdal_row& row = answers.rows[std::stol(fields[1])];
            // A null geometry puts NULL in the first box field but must still fill all four, since
            // the attribute values are taken from the seventh field on in both cases.
            row.empty = fields[2] == "NULL";
            for (int i = 0; i < 4; ++i)
                row.box[std::size_t(i)] = row.empty ? 0 : number(fields[std::size_t(2 + i)]);
            // A value containing the '|' separator would be cut in two here. The later check of
            // the value count against the field count would then fail.
            row.values.assign(fields.begin() + 6, fields.end());
        } else if (fields[0] == "vertex") {
            answers.rows[std::stol(fields[1])].vertices = split(fields[2], ';');
        } else if (fields[0] == "window") {
            answers.windows[std::stoul(fields[1])] = id_set(fields[2]);
        } else if (fields[0] == "hit") {
            answers.hits[std::stoul(fields[1])] = id_set(fields[2]);
        }
    }
    return answers;
}

// shpdump's type name and box (minx, maxx, miny, maxy) of each shape.
struct Shpdump_shape
{
    std::string type;
    std::array<double, 4> box {};
};

// Picks each shape's number, type and box out of shpdump's printed text. The number serves as the
// map key and is later looked up by FID, so the two must count alike.
std::map<long, Shpdump_shape> shpdump_shapes(const std::filesystem::path& shapefile)
{
    std::map<long, Shpdump_shape> shapes;
    const auto lines
        = geodatabase_test::output_lines(run_tool(std::string(SHPDUMP_TOOL) + " '" + shapefile.string() + "'"));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("Shape:", 0) != 0)
            continue;
        Shpdump_shape shape;
        // stol skips blanks and stops at the first character that is no digit, so the rest of the
        // line after the shape number does no harm.
        const long id = std::stol(lines[i].substr(6));
        const auto open = lines[i].find('(');
        shape.type = lines[i].substr(open + 1, lines[i].find(')') - open - 1);
        // The low corner is on the line after the heading and the high corner on the next one. A
        // shape without a bounds line keeps a box of zeros.
        if (i + 2 < lines.size() && lines[i + 1].find("Bounds:(") != std::string::npos) {
            const auto low = split(lines[i + 1].substr(lines[i + 1].find('(') + 1), ',');
            const auto high = split(lines[i + 2].substr(lines[i + 2].find('(') + 1), ',');
            // Each corner line gives x then y, so the box interleaves them: low (1, 2) and high
            // (5, 9) become 1, 5, 2, 9, the order of Gdal_row's box.
            shape.box = { number(low[0]), number(high[0]), number(low[1]), number(high[1]) };
        }
        shapes[id] = shape;
    }
    return shapes;
}

// dbfdump -m: each record's fields by name, as printed.
std::vector<std::map<std::string, std::string>> dbfdump_records(const std::filesystem::path& dbf)
{
    // A record's place in this list is used as its FID by the comparison, which holds only when
    // dbfdump prints every record in file order.
    std::vector<std::map<std::string, std::string>> records;
    std::istringstream lines(run_tool(std::string(DBFDUMP_TOOL) + " -m '" + dbf.string() + "'"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Record:", 0) == 0) {
            records.emplace_back();
            continue;
        }
        // The first ": " ends the name, so a value that contains ": " itself stays whole. Lines
        // before the first record heading are dropped because there is no record to add them to.
        const auto colon = line.find(": ");
        if (!records.empty() && colon != std::string::npos)
            records.back()[line.substr(0, colon)] = line.substr(colon + 2);
        else if (!records.empty() && !line.empty() && line.back() == ':')
            records.back()[line.substr(0, line.size() - 1)] = "";
    }
    return records;
}

std::string rtrim(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string ltrim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Translates a shape type code into shpdump's spelling. An unknown code, or the -1 passed for a
// blob too short to hold a type, gives "?" and so shows up as a mismatch.
const char* shape_type_name(int type)
{
    switch (type) {
    case 0:
        return "NullShape";
    case 1:
        return "Point";
    case 3:
        return "Arc";
    case 5:
        return "Polygon";
    case 8:
        return "MultiPoint";
    case 11:
        return "PointZ";
    case 13:
        return "ArcZ";
    case 15:
        return "PolygonZ";
    case 18:
        return "MultiPointZ";
    case 21:
        return "PointM";
    case 23:
        return "ArcM";
    case 25:
        return "PolygonM";
    case 28:
        return "MultiPointM";
    default:
        return "?";
    }
}

// The engine's vertices of a shape blob, "x y z" as GDAL's script prints
// them (z 0 without Z).
std::vector<std::string> engine_vertices(const std::vector<std::uint8_t>& blob)
{
    // The buffer takes a pointer to mutable bytes, so the const blob is copied. The copy must live
    // as long as the buffer that reads it.
    std::vector<std::uint8_t> bytes = blob;
    Geometry::Byte_buffer buffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
    const auto geometry = Geometry::Operator_import_from_vexa_shape::local()->execute(0, 0, buffer, nullptr);
    std::vector<std::string> out;
    const auto add = [&](const Geometry::Point_3D& p) {
        std::ostringstream text;
        text.precision(17);
        // Without Z the engine's value may be NaN, which would print as "nan" and match nothing.
        // It is written as 0.
        text << p.x << " " << p.y << " " << (std::isnan(p.z) ? 0.0 : p.z);
        out.push_back(text.str());
    };
    // A result that is neither a point nor a multi-vertex geometry, a null one included, leaves
    // the list empty.
    if (const auto* point = dynamic_cast<const Geometry::Point*>(geometry.get()))
        add(point->get_xyz());
    else if (const auto* multi = dynamic_cast<const Geometry::Multi_vertex_geometry*>(geometry.get()))
        for (int i = 0; i < multi->get_point_count(); ++i)
            add(multi->get_xyz(i));
    return out;
}

// GDAL's repr doubles in the engine's spelling, as a set: GDAL's rings
// repeat their first vertex, the engine's polygons do not.
std::set<std::string> normalised(const std::vector<std::string>& vertices)
{
    // A set absorbs the repeated closing vertex of a ring, but it also drops order and
    // multiplicity. The comparison therefore proves which vertices are present, not how they
    // follow each other.
    std::set<std::string> out;
    for (const std::string& vertex : vertices) {
        const auto parts = split(vertex, ' ');
        std::ostringstream text;
        text.precision(17);
        text << number(parts[0]) << " " << number(parts[1]) << " " << number(parts[2]);
        out.insert(text.str());
    }
    return out;
}

// Owns one in-memory database with the SHAPEFILE module registered, which must happen before any
// CREATE VIRTUAL TABLE on it. It closes the handle when it goes, so statements have to be
// finalized by then.
class Connection
{
public:
    Connection()
    {
        sqlite3_open(":memory:", &db_);
        register_shapefile_module(db_, nullptr, nullptr);
    }
    ~Connection() { sqlite3_close(db_); }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// One engine row: FID, shape bytes, then each attribute as text (dates as
// YYYY-MM-DD, NULL for null) with its number.
struct Engine_row
{
    long fid = 0;
    std::vector<std::uint8_t> shape;
    // texts[i] and numbers[i] describe the same attribute, counted in table order without FID and
    // shape. A null is "NULL" here and 0 in numbers, so a number alone cannot tell null from zero.
    std::vector<std::string> texts;
    std::vector<double> numbers;
};

// Reads the whole table and leaves it behind as t on this connection. engine_match queries that
// table, so this must run first with the same connection.
std::vector<Engine_row> engine_rows(Connection& connection, const std::filesystem::path& shapefile)
{
    sqlite3* db = connection.get();
    // The table name is fixed, so an earlier t has to go before another file can be opened on the
    // same connection.
    sqlite3_exec(db, "DROP TABLE IF EXISTS t", nullptr, nullptr, nullptr);
    const std::string create = "CREATE VIRTUAL TABLE t USING SHAPEFILE('" + shapefile.string() + "')";
    EXPECT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::string columns = "FID, shape";
    sqlite3_stmt* info = nullptr;
    // Columns 0 and 1 are FID and shape, which the query names itself. The rest are attributes
    // whose names depend on the file.
    sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info('t') WHERE cid > 1", -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        // Dates are passed through date() to get the YYYY-MM-DD text that GDAL's values are
        // compared with. Names are quoted because a field may bear an SQL keyword, such as WHEN in
        // the generated layers.
        columns += type == "realdate" ? ", date(\"" + name + "\")" : ", \"" + name + "\"";
    }
    sqlite3_finalize(info);
    std::vector<Engine_row> rows;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM t").c_str(), -1, &statement, nullptr), SQLITE_OK);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Engine_row row;
        row.fid = sqlite3_column_int64(statement, 0);
        // The blob is fetched before its length, the order SQLite asks for. An empty blob comes
        // back as a null pointer with length 0, which leaves the shape empty.
        const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, 1));
        row.shape.assign(blob, blob + sqlite3_column_bytes(statement, 1));
        for (int i = 2; i < sqlite3_column_count(statement); ++i) {
            const auto* text = sqlite3_column_text(statement, i);
            row.texts.push_back(text == nullptr ? "NULL" : reinterpret_cast<const char*>(text));
            row.numbers.push_back(sqlite3_column_double(statement, i));
        }
        rows.push_back(std::move(row));
    }
    // The loop ends on an error as well as at the end of the table. Only SQLITE_DONE shows that
    // the rows are complete.
    EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return rows;
}

// Asks the table t, left by engine_rows, for the features matching a window. The window, given as
// minx, miny, maxx, maxy, is sent as a closed clockwise polygon shape encoded in base64 text.
std::set<long> engine_match(Connection& connection, const std::array<double, 4>& w)
{
    const Bytes shape
        = multi_path_shape(5, { { { w[0], w[1] }, { w[0], w[3] }, { w[2], w[3] }, { w[2], w[1] }, { w[0], w[1] } } });
    const std::string text = Common::base64_encode(shape.data(), static_cast<std::uint32_t>(shape.size()));
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection.get(), "SELECT FID FROM t WHERE shape MATCH ?", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    std::set<long> ids;
    while (sqlite3_step(statement) == SQLITE_ROW)
        ids.insert(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return ids;
}

// How close a number must be: half a unit of the field's last printed digit
// for the widths that keep a double, float precision for float fields.
double tolerance(const Dbf_field_descriptor& field, double value)
{
    // The widths decide which fields count as float: F up to 13 characters, and N with decimals
    // that is shorter than 9 or longer than 128. An F field of length 13 is float, one of 19 is
    // double.
    const bool single = (field.type == 'F' && field.length <= 13)
        || (field.type == 'N' && field.decimal_count != 0 && (field.length < 9 || field.length > 128));
    if (single)
        return std::fabs(value) * 1e-6 + 1e-6;
    // With three decimals and a value of 5 the allowance is 0.0005. With no decimals it is 0.5, so
    // whole numbers one apart still differ. For a value near 1e24 the relative part takes over and
    // allows about 1e9, since a double holds no more digits.
    return std::max(0.5 * std::pow(10.0, -double(field.decimal_count)), std::fabs(value) * 1e-15);
}

// Checks one file from every side: row count, then each row's shape and attributes, then MATCH
// over random windows. The generator is advanced by each call, so a second call for the same file
// tries other windows.
void compare_with_oracles(const std::filesystem::path& shapefile, std::mt19937& random, bool with_dbfdump = true)
{
    SCOPED_TRACE(shapefile.string());
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(shapefile.string()));
    const auto fields = reader.dbf().field_descriptors();
    Geometry::Envelope_2D extent;
    reader.get_extent().query_envelope_2D(extent);

    std::vector<std::array<double, 4>> windows;
    std::uniform_real_distribution<double> unit(0, 1);
    // Each window is up to 40% of the extent wide and high, with its centre inside the extent. For
    // an extent of 0 to 100 and a width of 20, x runs from -10 to 90, so windows also hang over
    // the edges.
    for (int i = 0; i < 40; ++i) {
        const double w = (extent.xmax - extent.xmin) * unit(random) * 0.4;
        const double h = (extent.ymax - extent.ymin) * unit(random) * 0.4;
        const double x = extent.xmin - w / 2 + (extent.xmax - extent.xmin) * unit(random);
        const double y = extent.ymin - h / 2 + (extent.ymax - extent.ymin) * unit(random);
        windows.push_back({ x, y, x + w, y + h });
    }
    const Gdal_answers gdal = gdal_answers(shapefile, windows);
    const auto shpdump = shpdump_shapes(shapefile);
    Connection connection;
    const auto rows = engine_rows(connection, shapefile);
    // Stops at once when the counts differ, for instance when a deleted record is returned by one
    // side only. Row-by-row results would mean little after that.
    ASSERT_EQ(rows.size(), gdal.rows.size());
    std::vector<std::map<std::string, std::string>> dbfdump;
    if (with_dbfdump) {
        // replace_extension changes the path in place, hence the copy. The windows' index and the
        // trace message still refer to the .shp.
        auto dbf = shapefile;
        dbfdump = dbfdump_records(dbf.replace_extension(".dbf"));
    }
    for (const Engine_row& row : rows) {
        SCOPED_TRACE("FID " + std::to_string(row.fid));
        ASSERT_TRUE(gdal.rows.count(row.fid));
        const Gdal_row& oracle = gdal.rows.at(row.fid);
        // The shape: type and box against shpdump, box exactly against GDAL.
        const int type = row.shape.size() >= 4 ? row.shape[0] : -1;
        EXPECT_EQ(shape_type_name(type), shpdump.at(row.fid).type);
        // The box is computed from the blob the table returned, so this also tests the bytes of
        // the shape and not only what the reader knows of the file.
        const Geometry::Envelope envelope = shape_envelope(row.shape.data(), row.shape.size());
        EXPECT_EQ(envelope.is_empty(), oracle.empty);
        if (!oracle.empty) {
            Geometry::Envelope_2D box;
            envelope.query_envelope_2D(box);
            // Exact equality is meant: both sides read the same stored doubles, and any rounding
            // on the way would be an error.
            EXPECT_EQ(box.xmin, oracle.box[0]);
            EXPECT_EQ(box.xmax, oracle.box[1]);
            EXPECT_EQ(box.ymin, oracle.box[2]);
            EXPECT_EQ(box.ymax, oracle.box[3]);
            const auto& dumped = shpdump.at(row.fid).box;
            // Printed bounds may be rounded, so shpdump gets a small allowance that grows with the
            // value: about 1.7e-7 at 170.
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(
                    dumped[std::size_t(i)], oracle.box[std::size_t(i)], 1e-9 * (1 + std::fabs(dumped[std::size_t(i)])));
            const auto mine = engine_vertices(row.shape);
            EXPECT_EQ(normalised(oracle.vertices), std::set<std::string>(mine.begin(), mine.end()));
        }
        // The attributes.
        ASSERT_EQ(row.texts.size(), fields.size());
        // Attributes are paired by position from here on, so both value lists must be as long as
        // the field list before the loop indexes them.
        ASSERT_EQ(oracle.values.size(), fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            SCOPED_TRACE(fields[i].name);
            const std::string& mine = row.texts[i];
            const std::string& theirs = oracle.values[i];
            switch (fields[i].type) {
            case 'C':
                // GDAL and shapelib also drop leading blanks, which the
                // engine keeps.
                EXPECT_EQ(ltrim(mine), theirs == "NULL" ? "" : theirs);
                break;
            case 'D':
                EXPECT_EQ(mine, theirs);
                break;
            case 'L':
                // GDAL reads a logical as its letter, "?" too, and a blank
                // one as null: "?" and a blank are dBASE's null.
                if (theirs == "NULL" || theirs == "?")
                    EXPECT_EQ(mine, "NULL");
                else
                    EXPECT_EQ(mine, theirs.size() == 1 && std::strchr("1TYty", theirs[0]) != nullptr ? "1" : "0")
                        << theirs;
                break;
            default:
                // Nullness is compared first, because a null's number is 0 and would otherwise
                // pass for a real zero. Numbers are compared only when GDAL has a value.
                EXPECT_EQ(mine == "NULL", theirs == "NULL") << mine << " " << theirs;
                if (theirs != "NULL") {
                    EXPECT_NEAR(row.numbers[i], number(theirs), tolerance(fields[i], row.numbers[i]));
                }
            }
            // Dates are left out here and logicals further down, so dbfdump only confirms text and
            // numbers.
            if (!dbfdump.empty() && fields[i].type != 'D') {
                // Looked up by the name in the .dbf, not the table's column name, which may have
                // been changed to avoid a clash. at() throws when the record or the name is
                // absent.
                const std::string dumped = rtrim(dbfdump.at(std::size_t(row.fid)).at(fields[i].name));
                if (fields[i].type == 'C') {
                    // Only leading blanks are taken off the engine's text, so trailing padding
                    // that the engine failed to remove would make this fail.
                    EXPECT_EQ(ltrim(mine), dumped == "(NULL)" ? "" : dumped);
                } else if (fields[i].type != 'L') {
                    EXPECT_EQ(mine == "NULL", ltrim(dumped) == "(NULL)") << mine << " " << dumped;
                    // This holds for nulls too: "(NULL)" parses as 0, and SQLite gives 0 as the
                    // number of a null.
                    EXPECT_NEAR(row.numbers[i], number(dumped), tolerance(fields[i], row.numbers[i]));
                }
            }
        }
    }
    // MATCH: exactly the features whose box meets the window; GDAL's own
    // filtered read (through the .sbn when there is one) finds every feature
    // whose geometry meets it, and only features whose box does.
    for (std::size_t k = 0; k < windows.size(); ++k) {
        const auto& w = windows[k];
        // The expected answer is worked out from GDAL's boxes with edges included. A box of x 0 to
        // 10 and y 0 to 5 meets the window 10, 5, 12, 8, although they share only the point (10,
        // 5). Features without geometry are left out.
        std::set<long> boxes;
        for (const auto& [fid, oracle] : gdal.rows)
            if (!oracle.empty && oracle.box[0] <= w[2] && oracle.box[1] >= w[0] && oracle.box[2] <= w[3]
                && oracle.box[3] >= w[1])
                boxes.insert(fid);
        // The engine must return this set exactly, with or without an index. GDAL's two answers
        // below only need to be subsets, because it may filter by more than the box.
        EXPECT_EQ(engine_match(connection, w), boxes) << "window " << k;
        for (const long fid : gdal.windows[k])
            EXPECT_TRUE(boxes.count(fid)) << "window " << k << " fid " << fid;
        for (const long fid : gdal.hits[k])
            EXPECT_TRUE(gdal.windows[k].count(fid)) << "window " << k << " fid " << fid;
    }
}

// The .sbn/.sbx of a shapefile, from the boxes of its records.
void index_shapefile(const std::filesystem::path& shapefile)
{
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(shapefile.string()));
    std::vector<std::array<double, 4>> boxes;
    // One box is added for each record number in turn, so a box's place in the list identifies its
    // record. The corners go in as minx, miny, maxx, maxy, unlike Gdal_row's order.
    for (std::int32_t i = 0; i < reader.record_count(); ++i) {
        const auto row = reader.get_row(i);
        const auto& blob = row[1].get_blob();
        const auto envelope = shape_envelope(blob.data(), blob.size());
        Geometry::Envelope_2D box;
        envelope.query_envelope_2D(box);
        boxes.push_back({ box.xmin, box.ymin, box.xmax, box.ymax });
    }
    Geometry::Envelope_2D extent;
    reader.get_extent().query_envelope_2D(extent);
    // GDAL refuses a tree of more levels than ceil(log2(shapes / 8 + 1)).
    const int levels = std::max(2, int(std::ceil(std::log2(reader.record_count() / 8.0 + 1))));
    write_sbn(shapefile, { extent.xmin, extent.ymin, extent.xmax, extent.ymax }, boxes, levels - 1);
}

// A CSV layer with its .csvt for ogr2ogr: WKT geometry and the attribute
// columns every layer carries.
std::filesystem::path write_layer(const std::filesystem::path& folder, const std::string& name,
    const std::vector<std::string>& wkt, std::mt19937& random)
{
    const auto csv = folder / (name + ".csv");
    std::ofstream out(csv);
    out << "WKT,NAME,CODE,SHORT,AREA,BIG,WHEN\n";
    std::uniform_int_distribution<int> digit(0, 9999999);
    // Seven names used in turn cover multi-byte characters, leading and trailing blanks, a comma
    // inside quotes and an empty string.
    const char* names[] = { "alpha", "Bäckerei", "  lead", "x,y", "trail  ", "", "ünïcödé €" };
    for (std::size_t i = 0; i < wkt.size(); ++i) {
        // All columns come from one draw, kept within their declared widths. For 1234567, CODE is
        // -3765433, SHORT is 4690 and the date is 1997-02-11. Months stay within 01 to 09 and days
        // within 10 to 27, so every date exists and needs no extra padding.
        const int value = digit(random);
        out << '"' << wkt[i] << "\",\"" << names[i % 7] << "\"," << value - 5000000 << "," << value % 9999 << ","
            << value / 1000.0 << "," << value * 1234.5678 << "," << 1990 + value % 30 << "-0" << 1 + value % 9 << "-"
            << 10 + value % 18 << "\n";
    }
    std::ofstream(folder / (name + ".csvt")) << "\"WKT\",\"String(24)\",\"Integer(9)\",\"Integer(4)\",\"Real(12.3)\","
                                                "\"Real(20.4)\",\"Date\"\n";
    // Returning closes the stream and flushes it, so the CSV is complete before ogr2ogr reads it.
    return csv;
}

std::filesystem::path ogr2ogr(const std::filesystem::path& csv, const std::filesystem::path& out)
{
    // The options turn the WKT column into the geometry and keep it out of the attributes. The
    // spatial reference yields the .prj and the encoding the .cpg, both of which the indexed copy
    // expects to find.
    std::filesystem::create_directories(out);
    run_tool(std::string(OGR2OGR_TOOL) + " -q -f 'ESRI Shapefile' '" + out.string() + "' '" + csv.string()
        + "' -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO -a_srs EPSG:4326 -lco ENCODING=UTF-8");
    return out / (csv.stem().string() + ".shp");
}

// Geometries of a kind in WKT; dims "" "Z" "M" or "ZM".
std::vector<std::string> geometries(const std::string& kind, const std::string& dims, int count, std::mt19937& random)
{
    std::uniform_real_distribution<double> place(-170, 170);
    std::uniform_real_distribution<double> size(0.01, 5);
    std::uniform_real_distribution<double> value(-100, 100);
    // One extra number is written per letter of dims: none for "", one for "Z" or "M", two for
    // "ZM".
    const int extra = int(dims.size());
    const auto vertex = [&](double x, double y) {
        std::ostringstream text;
        text.precision(17);
        text << x << " " << y;
        for (int i = 0; i < extra; ++i)
            text << " " << value(random);
        return text.str();
    };
    // Corners run clockwise as an outer ring does in a shapefile, and reversed for a hole. The
    // ring is closed with the first corner's text, since calling vertex again would draw other Z
    // and M values and leave it open.
    const auto ring = [&](double x, double y, double w, double h, bool reverse) {
        std::vector<std::string> corners = { vertex(x, y), vertex(x, y + h), vertex(x + w, y + h), vertex(x + w, y) };
        if (reverse)
            std::reverse(corners.begin(), corners.end());
        std::string text = "(";
        for (const auto& c : corners)
            text += c + ",";
        return text + corners.front() + ")";
    };
    const std::string tag = dims.empty() ? "" : " " + dims;
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        // Halving y keeps the starting latitude within 85 degrees either way.
        const double x = place(random), y = place(random) / 2, w = size(random), h = size(random);
        if (kind == "POINT")
            out.push_back("POINT" + tag + " (" + vertex(x, y) + ")");
        else if (kind == "MULTIPOINT") {
            std::string text = "MULTIPOINT" + tag + " (";
            for (int p = 0; p < 1 + i % 4; ++p)
                text += (p ? "," : "") + std::string("(") + vertex(x + p * w, y - p * h) + ")";
            out.push_back(text + ")");
        } else if (kind == "LINESTRING") {
            std::string text = "MULTILINESTRING" + tag + " ((" + vertex(x, y) + "," + vertex(x + w, y + h) + ","
                + vertex(x + 2 * w, y) + ")";
            // Every third line gets a second part to the left of the first, so multi-part records
            // are covered as well.
            if (i % 3 == 0)
                text += ",(" + vertex(x - w, y - h) + "," + vertex(x - 2 * w, y) + ")";
            out.push_back(text + ")");
        } else {
            // Polygons, every third with a hole, every fifth of two parts.
            std::string text = "MULTIPOLYGON" + tag + " ((" + ring(x, y, w, h, false);
            // The hole is inset by a quarter on each side. With x 10 and w 4 the outer ring spans
            // 10 to 14 and the hole 11 to 13; a second part, when added, spans 18 to 22 and stays
            // clear of both.
            if (i % 3 == 0)
                text += "," + ring(x + w / 4, y + h / 4, w / 2, h / 2, true);
            text += ")";
            if (i % 5 == 0)
                text += ",(" + ring(x + 2 * w, y, w, h, false) + ")";
            out.push_back(text + ")");
        }
    }
    return out;
}

TEST(Shapefile_oracle, layers_written_by_ogr2ogr_read_as_gdal_and_shapelib_read_them)
{
    const auto folder = scratch_folder();
    // The fixed seed makes each run produce the same layers and windows, so a failure can be
    // repeated.
    std::mt19937 random(2026);
    for (const std::string kind : { "POINT", "MULTIPOINT", "LINESTRING", "POLYGON" })
        for (const std::string dims : { "", "Z", "M", "ZM" }) {
            const std::string name = (kind + "_" + (dims.empty() ? "2D" : dims));
            const auto csv = write_layer(folder, name, geometries(kind, dims, 60, random), random);
            const auto shapefile = ogr2ogr(csv, folder / "plain");
            compare_with_oracles(shapefile, random);
            // The same file with a .sbn.
            const auto indexed = folder / "indexed";
            // The copy goes to a folder of its own so that the plain file stays without a .sbn and
            // both ways of searching are tested.
            std::filesystem::create_directories(indexed);
            for (const char* part : { ".shp", ".shx", ".dbf", ".prj", ".cpg" }) {
                // A fresh copy of the path for each part, because replace_extension alters it.
                auto from = shapefile;
                std::filesystem::copy_file(from.replace_extension(part), indexed / (name + part),
                    std::filesystem::copy_options::overwrite_existing);
            }
            index_shapefile(indexed / (name + ".shp"));
            compare_with_oracles(indexed / (name + ".shp"), random);
        }
}

TEST(Shapefile_oracle, test_writer_files_with_logical_float_and_deleted_records)
{
    const auto folder = scratch_folder();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0, 100);
    std::vector<Bytes> shapes;
    std::vector<Dbf_record> records;
    // T, y and 1 must read as 1, F and n as 0, and "?" and a blank as null.
    const char* logicals[] = { "T", "F", "y", "n", "1", "?", " " };
    for (int i = 0; i < 120; ++i) {
        const double x = place(random), y = place(random);
        shapes.push_back(multi_path_shape(3, { { { x, y }, { x + 3, y + 1 }, { x + 1, y + 4 } } }));
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.5f", place(random) / 7);
        char big[32];
        std::snprintf(big, sizeof big, "%.8e", place(random) * 1e6);
        // Records 3, 14, 25 and so on up to 113 are marked deleted, which leaves 109 of the 120 to
        // be read.
        records.push_back({ { "line " + std::to_string(i), logicals[i % 7], ratio, big }, i % 11 == 3 });
    }
    const auto path = folder / "lines.shp";
    write_shp(path, 3, shapes);
    write_dbf(
        path, { { "NAME", 'C', 12 }, { "OPEN", 'L', 1 }, { "RATIO", 'F', 13, 5 }, { "BIG", 'F', 19, 11 } }, records);
    // dbfdump is left out for this file. The first pass runs before the .sbn exists and the second
    // after it is written beside the same file.
    compare_with_oracles(path, random, false);
    index_shapefile(path);
    compare_with_oracles(path, random, false);
}

// The names of a table's columns, as SQLite lists them.
std::vector<std::string> column_names(Connection& connection, const std::filesystem::path& shapefile)
{
    // Replaces t with this file's table and leaves it in place, so the caller can go on to query
    // it on the same connection.
    sqlite3* db = connection.get();
    sqlite3_exec(db, "DROP TABLE IF EXISTS t", nullptr, nullptr, nullptr);
    const std::string create = "CREATE VIRTUAL TABLE t USING SHAPEFILE('" + shapefile.string() + "')";
    EXPECT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::vector<std::string> names;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('t')", -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
    sqlite3_finalize(info);
    return names;
}

// Renames a field of a .dbf in its descriptor, in place.
void rename_dbf_field(const std::filesystem::path& dbf, const std::string& from, const std::string& to)
{
    Bytes bytes = read_file(dbf);
    // A .dbf header has 32 bytes, followed by 32-byte field descriptors up to a 0x0D byte. The
    // bound also ends the walk if that byte is absent.
    for (std::size_t at = 32; at + 32 <= bytes.size() && bytes[at] != 0x0D; at += 32)
        if (std::string(reinterpret_cast<const char*>(&bytes[at])) == from) {
            // The name takes 11 bytes padded with zeros. Clearing them all first keeps the tail of
            // a longer old name from surviving; the new name may have at most 10 characters so
            // that a terminator remains.
            std::fill(&bytes[at], &bytes[at + 11], 0);
            std::memcpy(&bytes[at], to.data(), to.size());
            write_file(dbf, bytes);
            return;
        }
    ADD_FAILURE() << "no field " << from << " in " << dbf;
}

// Many writers store an "FID" field of their own; GDAL keeps two fields
// whose names differ only in letter case apart (it only refuses to write
// them, so the second is renamed in the file afterwards).
TEST(Shapefile_oracle, fields_named_like_the_table_s_columns_or_each_other_open_and_read_as_gdal_reads_them)
{
    const auto folder = scratch_folder();
    std::mt19937 random(195);
    std::uniform_int_distribution<int> value(-99999, 99999);
    const auto csv = folder / "clash.csv";
    std::ofstream out(csv);
    out << "WKT,FID,Shape,Name,NAMX,fid_1,day,area\n";
    std::vector<std::string> own_fids;
    for (int i = 0; i < 30; ++i) {
        // Every third row leaves its numbers and date empty: GDAL writes
        // dBASE's nulls, asterisks and a zero date.
        const bool empty = i % 3 == 1;
        own_fids.push_back(empty ? "" : std::to_string(value(random)));
        out << "\"POINT (" << i << " " << value(random) / 1000.0 << ")\"," << own_fids.back() << ",s" << i << ",name "
            << i << ",NAME " << i << "," << (empty ? "" : std::to_string(i % 10)) << ","
            << (empty ? "" : "2020-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10)) << ","
            << (empty ? "" : std::to_string(value(random) / 100.0)) << "\n";
    }
    // The stream stays in scope to the end of the test, so it must be closed by hand for ogr2ogr
    // to see all rows.
    out.close();
    std::ofstream(folder / "clash.csvt") << "\"WKT\",\"Integer(9)\",\"String(8)\",\"String(10)\",\"String(10)\","
                                            "\"Integer(4)\",\"Date\",\"Real(12.2)\"\n";
    const auto shapefile = ogr2ogr(csv, folder / "out");
    auto dbf = shapefile;
    // NAMX becomes NAME only now, giving the file both "Name" and "NAME", which differ in case
    // alone.
    rename_dbf_field(dbf.replace_extension(".dbf"), "NAMX", "NAME");

    // Each clashing field keeps its place under the first name of name_1,
    // name_2, ... that no column has, a renamed one's new name included;
    // FID and shape keep theirs.
    const std::vector<std::string> expected
        = { "FID", "shape", "FID_1", "Shape_1", "Name", "NAME_1", "fid_1_1", "day", "area" };
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(shapefile.string()));
    const Table_definition definition = reader.get_table_definition();
    std::vector<std::string> defined;
    for (const auto& field : definition.fields())
        defined.push_back(field.name());
    // Traced: the file's FID clashes with the table's and becomes FID_1. The file's own fid_1 then
    // clashes with that, compared without case, and becomes fid_1_1. Name comes first and keeps
    // its name, so NAME becomes NAME_1.
    EXPECT_EQ(defined, expected);
    Connection connection;
    EXPECT_EQ(column_names(connection, shapefile), expected);
    // FID is the record number, FID_1 the file's own field.
    for (const int fid : { 0, 1, 2 }) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection.get(), "SELECT FID, FID_1 FROM t WHERE FID = ?", -1, &statement, nullptr);
        sqlite3_bind_int(statement, 1, fid);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(statement, 0), fid);
        // Row 1 was written with an empty FID field, so its FID_1 is null and stands for the empty
        // text in own_fids, while the table's FID is still 1.
        const auto* own = sqlite3_column_text(statement, 1);
        EXPECT_EQ(own == nullptr ? "" : reinterpret_cast<const char*>(own), own_fids[std::size_t(fid)]);
        sqlite3_finalize(statement);
    }

    compare_with_oracles(shapefile, random);
}

// dBASE's nulls beside the text that is no null, each in a record of its
// own whose other fields hold plain values, read through SHAPEFILE beside
// GDAL and dbfdump.
TEST(Shapefile_oracle, dbase_nulls_read_as_null_and_other_text_by_the_conversion_rules)
{
    struct Case
    {
        // Index into both fields and plain, and so also the attribute's place in Engine_row's
        // texts and numbers.
        std::size_t field;
        std::string text;
        // The engine's value: "NULL", a date as YYYY-MM-DD, or a number.
        std::string expected;
    };
    const std::vector<Dbf_field> fields = { { "WHOLE", 'N', 8 }, { "SHORT", 'N', 4 }, { "AREA", 'N', 12, 3 },
        { "RATIO", 'F', 13, 5 }, { "WHEN", 'D', 8 }, { "OK", 'L', 1 }, { "HUGE", 'N', 24 } };
    const std::vector<std::string> plain = { "1", "2", "3.500", "0.50000", "20000101", "T", "4" };
    // The cases separate null from mere nonsense: blanks and asterisks are null in a number field,
    // even fewer asterisks than the field is wide, while "abc" reads as 0. The long whole numbers
    // go up to and past the largest 64-bit integer.
    const std::vector<Case> cases = {
        { 0, "", "NULL" },
        { 0, "********", "NULL" },
        { 0, "**", "NULL" },
        { 0, "abc", "0" },
        { 0, "-12", "-12" },
        { 1, "****", "NULL" },
        { 1, "", "NULL" },
        { 1, "0", "0" },
        { 2, "", "NULL" },
        { 2, "************", "NULL" },
        { 2, "x1", "0" },
        { 2, "-1.250", "-1.25" },
        { 3, "", "NULL" },
        { 3, "*************", "NULL" },
        { 3, "0.25000", "0.25" },
        { 4, "", "NULL" },
        { 4, "00000000", "NULL" },
        { 4, "20140315", "2014-03-15" },
        { 5, "?", "NULL" },
        { 5, "", "NULL" },
        { 5, "y", "1" },
        { 5, "F", "0" },
        { 5, "x", "0" },
        { 6, "9223372036854775807", "9223372036854775807" },
        { 6, "9223372036854775808", "9223372036854775808" },
        { 6, "-99999999999999999999999", "-99999999999999999999999" },
        { 6, "123456789012345678901234", "123456789012345678901234" },
    };
    const auto folder = scratch_folder();
    const auto path = folder / "nulls.shp";
    std::vector<Bytes> shapes;
    std::vector<Dbf_record> records;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Record i carries case i and lies at the point (i, i), so the rows can be matched to the
        // cases by position.
        shapes.push_back(point_shape(double(i), double(i)));
        records.push_back({ plain });
        records.back().values[cases[i].field] = cases[i].text;
    }
    write_shp(path, 1, shapes);
    write_dbf(path, fields, records);

    Connection connection;
    const auto rows = engine_rows(connection, path);
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(fields[c.field].name + " '" + c.text + "'");
        const std::string& mine = rows[i].texts[c.field];
        // Nulls and dates have one spelling and are compared as text. Other values are compared as
        // numbers, since "0.25000" and "0.25" are the same value.
        if (c.expected == "NULL" || fields[c.field].type == 'D')
            EXPECT_EQ(mine, c.expected);
        else {
            // Needed because a null's number is 0 and would satisfy a case that expects "0".
            EXPECT_NE(mine, "NULL");
            EXPECT_DOUBLE_EQ(rows[i].numbers[c.field], number(c.expected));
        }
    }
    // Every field of these types may hold dBASE's null.
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    const Table_definition definition = reader.get_table_definition();
    for (const auto& field : definition.fields())
        if (field.type() != Value_type::object_id && field.type() != Value_type::geometry) {
            EXPECT_TRUE(field.is_nullable()) << field.name();
        }
    std::mt19937 random(28);
    // The same file then goes through the oracles, so the expected values written by hand above
    // are themselves held against GDAL and dbfdump.
    compare_with_oracles(path, random);
}

} // namespace shapefile_oracle_test
