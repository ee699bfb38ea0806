// The shapefile reader on files of the test writer: sidecar lookup, headers,
// record access and its failures, dBASE types and values, code pages,
// record-number ranges and the bin tree.

#include "shapefile_scratch.h"
#include "shapefile_writer.h"

#include "geodatabase/shapefile/Shapefile_reader.h"
#include "geodatabase/shapefile/dbf_value_type.h"

#include "common/text/Date_time.h"
#include "common/text/number_text.h"
#include "geometry/model/Envelope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>

namespace Shapefile_reader_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geodatabase;
using namespace shapefile_test;

// Ten points (i, 2i) with NAME and POP.
std::filesystem::path ten_points(const std::filesystem::path& folder, const std::string& name = "points.shp")
{
    // Record i holds the point (i, 2i), the name "p" plus i and the number 100 * i, so a test can
    // work out any expected value from the record index. The extent is therefore 0 to 9 in x and 0
    // to 18 in y.
    std::vector<Bytes> shapes;
    std::vector<Dbf_record> records;
    for (int i = 0; i < 10; ++i) {
        shapes.push_back(point_shape(i, 2 * i));
        records.push_back({ { "p" + std::to_string(i), std::to_string(100 * i) } });
    }
    const auto path = folder / name;
    write_shp(path, 1, shapes);
    write_dbf(path, { { "NAME", 'C', 10 }, { "POP", 'N', 9 } }, records);
    return path;
}

// ten_points with a bin tree of two levels over their own boxes.
std::filesystem::path ten_points_with_bin_tree(const std::filesystem::path& folder)
{
    // Each box is a single point, with its minimum equal to its maximum, and stands at the index
    // of its record. Tests that expect certain records from a window rely on that order.
    const auto path = ten_points(folder);
    std::vector<std::array<double, 4>> boxes;
    for (int i = 0; i < 10; ++i)
        boxes.push_back({ double(i), 2.0 * i, double(i), 2.0 * i });
    write_sbn(path, { 0, 0, 9, 18 }, boxes, 2);
    return path;
}

// Gives the text of the runtime_error that get_row throws, or an empty string when the row reads.
// Any other exception type passes through and fails the calling test.
std::string record_error(Shapefile_reader& reader, std::int32_t index)
{
    try {
        reader.get_row(index);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(Shapefile_reader, opens_sidecars_spelled_as_the_main_file_then_lower_then_upper_case)
{
    const auto folder = scratch_folder();
    const auto path = ten_points(folder, "roads.shp");
    // The three names need different lookups. ".SHx" is neither all lower nor all upper case, so
    // it has to be built from the main file's own letters with the last one exchanged, while
    // ".DBF" is reached by the upper-case spelling.
    std::filesystem::rename(path, folder / "roads.SHP");
    std::filesystem::rename(folder / "roads.shx", folder / "roads.SHx");
    std::filesystem::rename(folder / "roads.dbf", folder / "roads.DBF");
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open((folder / "roads.SHP").string()));
    EXPECT_EQ(reader.record_count(), 10);
    EXPECT_EQ(reader.get_row(3)[2].get_string(), "p3");
    // Paths are compared exactly: another spelling is another file.
    EXPECT_FALSE(Shapefile_reader().open((folder / "roads.shp").string()));
}

TEST(Shapefile_reader, refuses_a_dbf_whose_record_count_differs)
{
    const auto folder = scratch_folder();
    const auto path = ten_points(folder);
    // Eleven dBASE records stand against ten shapes. Rows pair the two files by index, so a
    // differing count is refused on opening instead of showing up at some later record.
    std::vector<Dbf_record> records(11, Dbf_record { { "x", "1" } });
    write_dbf(path, { { "NAME", 'C', 10 }, { "POP", 'N', 9 } }, records);
    Shapefile_reader reader;
    EXPECT_FALSE(reader.open(path.string()));
    EXPECT_FALSE(reader.is_open());
    // After a failed open the reader acts as closed: rows and extent come back empty and nothing
    // is thrown. An open reader asked for a bad index throws instead.
    EXPECT_TRUE(reader.get_row(0).empty());
    EXPECT_TRUE(reader.get_extent().is_empty());
}

TEST(Shapefile_reader, file_codes_9991_to_9994_are_accepted)
{
    // The cases are both ends of the accepted range and the value just outside each end.
    for (const auto& [code, accepted] :
        std::vector<std::pair<int, bool>> { { 9991, true }, { 9994, true }, { 9990, false }, { 9995, false } }) {
        const auto folder = scratch_folder();
        const auto path = ten_points(folder);
        Bytes shp = read_file(path);
        // The file code is the big-endian integer in the first four bytes of the .shp. Nothing
        // else changes, so the code alone decides the outcome.
        put_big32(shp, 0, code);
        write_file(path, shp);
        EXPECT_EQ(Shapefile_reader().open(path.string()), accepted) << code;
    }
}

TEST(Shapefile_reader, fixed_size_records_have_no_index_and_no_record_headers)
{
    const auto folder = scratch_folder();
    const auto path = folder / "fixed.shp";
    // The file is built by hand because write_shp would add record headers and an index. The
    // length is 100 bytes of header plus three points of 20 bytes, 160 in all.
    Bytes shp = file_header(1, 100 + 3 * 20, { 0, 0, 2, 2 });
    // Lengths in a shapefile count 16-bit words, so 10 here is the 20 bytes of one point. With
    // that size the reader gets its count from the file length, (160 - 100) / 20 = 3, and can find
    // a record without an .shx.
    put_big32(shp, 8, 10);
    for (int i = 0; i < 3; ++i) {
        const Bytes point = point_shape(i, i);
        shp.insert(shp.end(), point.begin(), point.end());
    }
    write_file(path, shp);
    write_dbf(path, { { "N", 'N', 4 } }, { { { "7" } }, { { "8" } }, { { "9" } } });
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    ASSERT_EQ(reader.record_count(), 3);
    const auto row = reader.get_row(2);
    // Record 2 starts at 100 + 2 * 20 = 140. A reader that still skipped eight bytes of record
    // header would return shifted bytes here.
    EXPECT_EQ(row[1].get_blob(), point_shape(2, 2));
    EXPECT_EQ(row[2].get_int16(), 9);
}

TEST(Shapefile_reader, rows_are_fid_shape_bytes_and_dbase_values)
{
    const auto folder = scratch_folder();
    const auto path = ten_points(folder);
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    // Column 0 is the record index and column 1 the shape, so dBASE field k is found at row[k +
    // 2]. The other tests index their rows the same way.
    const auto row = reader.get_row(4);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0].type(), Value_type::int32);
    EXPECT_EQ(row[0].get_int32(), 4);
    EXPECT_EQ(row[1].type(), Value_type::blob);
    // The blob is the record's content without the eight-byte record header, starting with the
    // shape type.
    EXPECT_EQ(row[1].get_blob(), point_shape(4, 8));
    EXPECT_EQ(row[2].get_string(), "p4");
    EXPECT_EQ(row[3].get_int32(), 400);
    const auto extent = reader.get_extent();
    Geometry::Envelope_2D box;
    extent.query_envelope_2D(box);
    EXPECT_EQ(box.xmin, 0);
    EXPECT_EQ(box.ymax, 18);
}

TEST(Shapefile_reader, damaged_records_raise_the_record_texts)
{
    // One way to spoil the files and the error text it must lead to. The damage functions capture
    // nothing, so they convert to plain function pointers, and they get both files although each
    // changes just one.
    struct Case
    {
        const char* what;
        void (*damage)(Bytes& shp, Bytes& shx);
        const char* text;
    };
    // A point record takes 8 + 20 = 28 bytes, so record 2 has its header at 100 + 28 * 2 = 156:
    // first the record number, counted from 1 and so 3 here, then the content length. Its .shx
    // entry is at 100 + 8 * 2 = 116, offset first and length four bytes on, both in 16-bit words.
    // The length 0x7FFFFFFF doubled to bytes does not fit a signed 32-bit integer, so the check
    // has to hold without wrapping.
    const Case cases[] = {
        { "record number", [](Bytes& shp, Bytes&) { put_big32(shp, 100 + 28 * 2, 9); },
            "Shape_file::V_file record numbers do not match." },
        { "deleted", [](Bytes& shp, Bytes&) { put_big32(shp, 100 + 28 * 2 + 4, 0); }, "Record deleted" },
        { "offset beyond the file", [](Bytes&, Bytes& shx) { put_big32(shx, 100 + 16, 1 << 20); },
            "Shape_file::V_file invalid file position in get binary geometry." },
        { "length beyond the file", [](Bytes&, Bytes& shx) { put_big32(shx, 100 + 16 + 4, 1000); },
            "Shape_file::V_file invalid record header." },
        { "length of 2^31-1 words", [](Bytes&, Bytes& shx) { put_big32(shx, 100 + 16 + 4, 0x7FFFFFFF); },
            "Shape_file::V_file invalid record header." },
        { "negative length", [](Bytes&, Bytes& shx) { put_big32(shx, 100 + 16 + 4, -2); },
            "Shape_file::V_file invalid record header." },
        { "header cut off", [](Bytes& shp, Bytes&) { shp.resize(100 + 28 * 2 + 4); },
            "Shape_file::V_file invalid record header." },
    };
    for (const Case& c : cases) {
        const auto folder = scratch_folder();
        const auto path = ten_points(folder);
        Bytes shp = read_file(path);
        Bytes shx = read_file(folder / "points.shx");
        c.damage(shp, shx);
        write_file(path, shp);
        write_file(folder / "points.shx", shx);
        Shapefile_reader reader;
        // Opening succeeds in every case: the damage lies in one record and is noticed when that
        // record is read.
        ASSERT_TRUE(reader.open(path.string())) << c.what;
        EXPECT_EQ(record_error(reader, 2), c.text) << c.what;
        // The neighbour must still read, so one bad record does not spoil the table. This holds
        // for the cut file too, since record 1 ends at byte 156 and the file is cut at 160.
        EXPECT_EQ(record_error(reader, 1), "") << c.what;
    }
    const auto folder = scratch_folder();
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(ten_points(folder).string()));
    // Index 10 equals the record count and is the first one past the end; -1 is the last one
    // before the start.
    EXPECT_EQ(record_error(reader, 10), "Shape_file::V_file invalid record number in get binary geometry.");
    EXPECT_EQ(record_error(reader, -1), "Shape_file::V_file invalid record number in get binary geometry.");
}

TEST(Shapefile_reader, shape_types_map_to_geometry_types_with_z_and_m)
{
    // A shape type of the file header with the geometry type and the two flags it must give. Note
    // the order of the flags: m comes before z.
    struct Row
    {
        int shape_type, geometry_type;
        bool m, z;
    };
    // The plain types 1, 3, 5 and 8 each return in a form with z and m, one with m alone and one
    // with z alone, and the geometry type stays the same across them. Types 0 and 31 give geometry
    // type 0 with neither flag.
    const Row rows[] = { { 1, 513, false, false }, { 3, 25607, false, false }, { 5, 27656, false, false },
        { 8, 8710, false, false }, { 9, 513, false, true }, { 10, 25607, false, true }, { 11, 513, true, true },
        { 13, 25607, true, true }, { 15, 27656, true, true }, { 18, 8710, true, true }, { 19, 27656, false, true },
        { 20, 8710, false, true }, { 21, 513, true, false }, { 23, 25607, true, false }, { 25, 27656, true, false },
        { 28, 8710, true, false }, { 0, 0, false, false }, { 31, 0, false, false } };
    const auto folder = scratch_folder();
    const auto path = ten_points(folder);
    const Bytes original = read_file(path);
    for (const Row& row : rows) {
        Bytes shp = original;
        // The shape type is the little-endian integer at byte 32 of the header. The records keep
        // their own type 1, so the answers below come from the header.
        put_little32(shp, 32, row.shape_type);
        write_file(path, shp);
        Shapefile_reader reader;
        ASSERT_TRUE(reader.open(path.string()));
        // The outputs start at values that most rows do not expect, so a call that left them
        // untouched would be noticed.
        std::int32_t type = -1;
        bool has_m = true, has_z = true;
        // The call reports success for types 0 and 31 as well. A caller has to look at the
        // geometry type to see that there is none.
        EXPECT_TRUE(reader.get_geometry_info(type, has_m, has_z));
        EXPECT_EQ(type, row.geometry_type) << row.shape_type;
        EXPECT_EQ(has_m, row.m) << row.shape_type;
        EXPECT_EQ(has_z, row.z) << row.shape_type;
        const auto shape = reader.get_table_definition().field("shape");
        EXPECT_EQ(shape.geometry_type(), row.geometry_type);
        EXPECT_EQ(shape.has_z(), row.z);
    }
}

TEST(Shapefile_reader, dbase_field_types_follow_letter_length_and_decimals)
{
    // A field descriptor reduced to the three properties that decide its value type.
    struct Row
    {
        char type;
        int length, decimals;
        Value_type expected;
    };
    // The rows sit on both sides of each limit. Without decimals, 4 digits reach 9999 and fit an
    // int16, 5 to 9 digits fit an int32, and 10 digits may pass 2147483647, so they become a
    // double. With decimals, N turns to double at length 9 and F at 14, and N goes back to float
    // from 129 on.
    const Row rows[] = { { 'C', 254, 0, Value_type::string }, { 'D', 8, 0, Value_type::date },
        { 'F', 13, 3, Value_type::float32 }, { 'F', 14, 3, Value_type::float64 }, { 'N', 8, 2, Value_type::float32 },
        { 'N', 9, 2, Value_type::float64 }, { 'N', 128, 2, Value_type::float64 }, { 'N', 129, 2, Value_type::float32 },
        { 'N', 4, 0, Value_type::int16 }, { 'N', 5, 0, Value_type::int32 }, { 'N', 9, 0, Value_type::int32 },
        { 'N', 10, 0, Value_type::float64 }, { 'L', 1, 0, Value_type::int16 }, { 'M', 10, 0, Value_type::none },
        { '@', 8, 0, Value_type::none } };
    for (const Row& row : rows) {
        Dbf_field_descriptor field;
        field.type = row.type;
        field.length = static_cast<std::uint8_t>(row.length);
        field.decimal_count = static_cast<std::uint8_t>(row.decimals);
        EXPECT_EQ(dbf_value_type(field), row.expected) << row.type << row.length << "." << row.decimals;
    }
}

TEST(Shapefile_reader, dbase_values_are_typed_and_trimmed)
{
    const auto folder = scratch_folder();
    const auto path = folder / "values.shp";
    write_shp(path, 1, { point_shape(0, 0), point_shape(1, 1) });
    // The widths choose the types read below: N 4 is an int16, N 9 an int32, N 12 a double with or
    // without decimals, F 13 a float. WIDE has 255 characters, the most that a one-byte length can
    // state.
    const std::vector<Dbf_field> fields
        = { { "TEXT", 'C', 6 }, { "SHORT", 'N', 4 }, { "WHOLE", 'N', 9 }, { "BIG", 'N', 12 }, { "AREA", 'N', 12, 3 },
              { "RATIO", 'F', 13, 5 }, { "WHEN", 'D', 8 }, { "OK", 'L', 1 }, { "WIDE", 'C', 255 } };
    write_dbf(path, fields,
        { { { "ab", "-12", "123456789", "12345678901", "1234.567", "0.12500", "20140315", "y",
              std::string(255, 'w') } },
            { { "  cd", "", "9e99", "", "", "", "", "N", "" } } });
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    const auto first = reader.get_row(0);
    EXPECT_EQ(first[2].get_string(), "ab");
    EXPECT_EQ(first[3].get_int16(), -12);
    EXPECT_EQ(first[4].get_int32(), 123456789);
    EXPECT_EQ(first[5].get_double(), 12345678901.0);
    EXPECT_EQ(first[6].get_double(), 1234.567);
    // 0.125 is a power of two and exact in a float, so comparing for equality is sound here.
    EXPECT_EQ(first[7].get_float(), 0.125f);
    EXPECT_EQ(first[8].get_date().milliseconds(), Common::Date_time::from_iso_string("2014-03-15").milliseconds());
    EXPECT_EQ(first[9].get_int16(), 1);
    EXPECT_EQ(first[10].get_string(), std::string(255, 'w'));
    const auto second = reader.get_row(1);
    // Leading blanks stay; blank numbers and dates are dBASE's null, blank
    // text the empty text.
    EXPECT_EQ(second[2].get_string(), "  cd");
    EXPECT_TRUE(second[3].is_null());
    // "9e99" is a number but far beyond an int32. It is held at the largest int32 and does not
    // become null, which is kept for blank fields.
    EXPECT_EQ(second[4].get_int32(), 2147483647);
    EXPECT_TRUE(second[5].is_null());
    EXPECT_TRUE(second[6].is_null());
    EXPECT_TRUE(second[7].is_null());
    EXPECT_TRUE(second[8].is_null());
    // A logical field is read as a number: "y" gave 1 in the first record and "N" gives 0 here.
    EXPECT_EQ(second[9].get_int16(), 0);
    EXPECT_EQ(second[10].get_string(), "");
}

TEST(Shapefile_reader, dates_and_numbers_read_as_the_general_conversions_read_them)
{
    const auto folder = scratch_folder();
    const auto path = folder / "dates.shp";
    std::vector<std::string> dates;
    // Twelve years, four months and four days make 192 dates. Some do not exist, such as 29
    // February 1900 or 31 February in any year. They are kept on purpose: the test asks for
    // agreement with the general conversion, not for valid dates.
    for (int year : { 1, 1582, 1583, 1600, 1899, 1900, 1969, 1970, 2000, 2024, 2100, 9999 })
        for (int month : { 1, 2, 3, 12 })
            for (int day : { 1, 28, 29, 31 }) {
                char text[9];
                // The padding turns year 1 into "0001", so the text always has the eight digits of
                // a D field, and the buffer has room for them and the terminator.
                std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
                dates.push_back(text);
            }
    // From 19 digits on a number no longer fits an int64.
    const std::vector<std::string> numbers = { "  42", "-17", "+5", " 123456789012345", "1234567890123456", "1e3",
        " 12 ", "0x10", "--1", "7.5", "9223372036854775807", "9223372036854775808", "-9223372036854775809",
        "99999999999999999999", "123456789012345678901234", "-00000000000000000000012" };
    std::vector<Bytes> shapes;
    std::vector<Dbf_record> records;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        shapes.push_back(point_shape(0, 0));
        // The sixteen numbers repeat along the 192 dates, so each one is read twelve times, next
        // to different dates.
        records.push_back({ { dates[i], numbers[i % numbers.size()] } });
    }
    write_shp(path, 1, shapes);
    // A width of 24 holds the longest number in the list, and N of that length without decimals is
    // a double, hence get_double below.
    write_dbf(path, { { "WHEN", 'D', 8 }, { "BIG", 'N', 24 } }, records);
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const auto row = reader.get_row(static_cast<std::int32_t>(i));
        const std::string& d = dates[i];
        EXPECT_EQ(row[2].get_date().milliseconds(),
            Common::Date_time::from_iso_string(d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2))
                .milliseconds())
            << d;
        const std::string& n = numbers[i % numbers.size()];
        // The result of the conversion is not looked at. For text such as "--1" the reader has to
        // arrive at whatever string_to_double leaves in expected, which starts at 0.
        double expected = 0;
        Common::string_to_double(n.data(), static_cast<int>(n.size()), expected);
        // The comparison is exact, without a tolerance: a faster route in the reader may not
        // differ from the general conversion even in the last bit.
        EXPECT_EQ(row[3].get_double(), expected) << n;
    }
}

TEST(Shapefile_reader, an_unsupported_field_ends_the_definition_and_reads_null)
{
    const auto folder = scratch_folder();
    const auto path = folder / "memo.shp";
    write_shp(path, 1, { point_shape(0, 0) });
    write_dbf(path, { { "NAME", 'C', 4 }, { "NOTE", 'M', 10 }, { "POP", 'N', 9 } }, { { { "a", "1", "5" } } });
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    const auto definition = reader.get_table_definition();
    // FID, shape and NAME are defined. The M field stops the list, so POP, which comes after it,
    // is left out although its type is supported.
    ASSERT_EQ(definition.fields().size(), 3u);
    EXPECT_EQ(definition.fields()[2].name(), "NAME");
    // Not even the primary key on FID is listed once the definition has ended early.
    EXPECT_TRUE(definition.indexes().empty());
    const auto row = reader.get_row(0);
    // A row is longer than the definition: it still has a place for each dBASE field, with null
    // for the M field, so POP keeps its index 4. Code that walks a row by the definition's fields
    // sees just the first three values.
    ASSERT_EQ(row.size(), 5u);
    EXPECT_TRUE(row[3].is_null());
    EXPECT_EQ(row[4].get_int32(), 5);
}

TEST(Shapefile_reader, the_definition_names_fields_indexes_and_the_spatial_reference)
{
    const auto folder = scratch_folder();
    const auto path = ten_points(folder);
    // All ten boxes are alike because no query is made. The files only have to be there for the
    // spatial index to be listed.
    write_sbn(path, { 0, 0, 9, 18 }, std::vector<std::array<double, 4>>(10, { 1, 2, 1, 2 }));
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    const auto definition = reader.get_table_definition();
    EXPECT_EQ(definition.name(), "points");
    ASSERT_EQ(definition.fields().size(), 4u);
    EXPECT_EQ(definition.fields()[0].type(), Value_type::object_id);
    EXPECT_EQ(definition.fields()[1].type(), Value_type::geometry);
    // The table has no .prj, and the shape field still carries a spatial reference, 4326.
    EXPECT_EQ(definition.fields()[1].spatial_ref()->wkid, 4326);
    EXPECT_EQ(definition.fields()[2].type(), Value_type::string);
    EXPECT_FALSE(definition.fields()[2].is_nullable());
    EXPECT_EQ(definition.fields()[3].type(), Value_type::int32);
    // Blanks in a number are dBASE's null.
    EXPECT_TRUE(definition.fields()[3].is_nullable());
    const auto indexes = definition.indexes();
    ASSERT_EQ(indexes.size(), 2u);
    EXPECT_EQ(indexes[0].kind, Index_kind::primary_key);
    EXPECT_EQ(indexes[0].field_names, std::vector<std::string> { "FID" });
    EXPECT_EQ(indexes[1].kind, Index_kind::spatial);
    EXPECT_EQ(indexes[1].field_names, std::vector<std::string> { "shape" });
}

TEST(Shapefile_reader, a_field_whose_name_is_taken_is_defined_under_the_first_free_numbered_name)
{
    const auto folder = scratch_folder();
    const auto path = folder / "names.shp";
    write_shp(path, 1, { point_shape(0, 0) });
    // Names are compared without regard to case, and FID and shape are taken before the first
    // dBASE field. "a" meets "A", finds "a_1" taken by "A_1" and becomes "a_2". "shape" skips to
    // "shape_2" because of "SHAPE_1". "Fid_1" meets the "fid_1" just given out, and the number
    // goes after the whole name: "Fid_1_1". Each field keeps its own spelling.
    write_dbf(path,
        { { "A_1", 'C', 2 }, { "A", 'C', 2 }, { "a", 'C', 2 }, { "fid", 'N', 4 }, { "SHAPE_1", 'C', 2 },
            { "shape", 'C', 2 }, { "Fid_1", 'N', 4 } },
        { { { "p", "q", "r", "7", "s", "t", "8" } } });
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    const Table_definition definition = reader.get_table_definition();
    std::vector<std::string> names;
    for (const auto& field : definition.fields())
        names.push_back(field.name());
    EXPECT_EQ(names,
        (std::vector<std::string> { "FID", "shape", "A_1", "A", "a_2", "fid_1", "SHAPE_1", "shape_2", "Fid_1_1" }));
    // Values keep their places.
    const auto row = reader.get_row(0);
    // Column 0 is the record index, 0, and not the 7 of the dBASE field called "fid", which is at
    // its own place, row[5].
    EXPECT_EQ(row[0].get_int32(), 0);
    EXPECT_EQ(row[3].get_string(), "q");
    EXPECT_EQ(row[4].get_string(), "r");
    EXPECT_EQ(row[5].get_int16(), 7);
    EXPECT_EQ(row[7].get_string(), "t");
    EXPECT_EQ(row[8].get_int16(), 8);
}

TEST(Shapefile_reader, the_projection_text_is_the_whole_prj)
{
    const auto folder = scratch_folder();
    const auto path = ten_points(folder);
    const std::string wkt = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                            "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    // Blanks and the line end around the text are dropped, while those inside the quoted name must
    // stay.
    const std::string spaced = "  PROJCS[\"NAD 83 with blanks\"]\n";
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    EXPECT_EQ(reader.get_projection_text(), "");
    // The file is written after the reader was opened and then replaced once more, and each call
    // returns the current text. The projection is therefore read on request and not kept from
    // open.
    write_file(folder / "points.prj", Bytes(spaced.begin(), spaced.end()));
    EXPECT_EQ(reader.get_projection_text(), "PROJCS[\"NAD 83 with blanks\"]");
    write_file(folder / "points.prj", Bytes(wkt.begin(), wkt.end()));
    EXPECT_EQ(reader.get_projection_text(), wkt);
    EXPECT_EQ(reader.get_table_definition().fields()[1].spatial_ref()->wkid, 4326);
}

TEST(Shapefile_reader, text_is_converted_from_the_code_page_to_utf8)
{
    // The bytes stored in the text field, the two places that may name their code page, and the
    // UTF-8 expected. A null cpg means that no .cpg file is written.
    struct Case
    {
        const char* what;
        std::uint8_t language_driver;
        const char* cpg;
        std::string bytes;
        std::string utf8;
    };
    // A .cpg wins over the language driver byte: 0x80 is the euro sign in CP1252 but U+0080 in
    // ISO-8859-1, which gives C2 80. A bare "1252" followed by a line end is understood too. Bytes
    // that cannot be converted become U+FFFD, written EF BF BD. In the broken UTF-8, C3 gives one
    // of them and the "(" after it survives, while the encoded surrogate ED A0 80 gives three, one
    // for each byte.
    const Case cases[] = {
        { "ANSI driver as ISO-8859-1", 0x57, nullptr, "caf\xe9", "caf\xc3\xa9" },
        { "CP1252 driver", 0x03, nullptr, "\x80 \x93q\x94", "\xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d" },
        { "cpg over the driver", 0x03, "ISO-8859-1", "\x80", "\xc2\x80" },
        { "cpg 1252", 0, "1252\r\n", "\x9f", "\xc5\xb8" },
        { "cpg UTF-8 kept", 0x57, "UTF-8", "caf\xc3\xa9", "caf\xc3\xa9" },
        { "unassigned CP1252 byte", 0x03, nullptr, "a\x81", "a\xef\xbf\xbd" },
        { "broken UTF-8 replaced", 0, "UTF-8", "a\xc3(\xed\xa0\x80",
            "a\xef\xbf\xbd(\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" },
        { "unmarked text read as UTF-8", 0, nullptr, "\xff\xc3\xa9", "\xef\xbf\xbd\xc3\xa9" },
    };
    for (const Case& c : cases) {
        const auto folder = scratch_folder();
        const auto path = folder / "text.shp";
        write_shp(path, 1, { point_shape(0, 0) });
        write_dbf(path, { { "NAME", 'C', 20 } }, { { { c.bytes } } }, c.language_driver);
        if (c.cpg != nullptr)
            write_file(folder / "text.cpg", Bytes(c.cpg, c.cpg + std::strlen(c.cpg)));
        Shapefile_reader reader;
        ASSERT_TRUE(reader.open(path.string())) << c.what;
        EXPECT_EQ(reader.get_row(0)[2].get_string(), c.utf8) << c.what;
    }
}

TEST(Shapefile_reader, deleted_dbase_records_are_marked)
{
    const auto folder = scratch_folder();
    const auto path = folder / "deleted.shp";
    write_shp(path, 1, { point_shape(0, 0), point_shape(1, 1), point_shape(2, 2) });
    // The second member of a record is its deletion flag. A deleted record keeps its place in the
    // file, so the dBASE count still equals the three shapes and the table opens.
    write_dbf(path, { { "N", 'N', 4 } }, { { { "1" } }, { { "2" }, true }, { { "3" } } });
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    EXPECT_FALSE(reader.is_deleted(0));
    EXPECT_TRUE(reader.is_deleted(1));
    EXPECT_FALSE(reader.is_deleted(2));
}

TEST(Shapefile_reader, dbase_headers_that_disagree_with_the_file_are_refused)
{
    // One change to a sound .dbf after which the table must not open.
    struct Case
    {
        const char* what;
        void (*damage)(Bytes& dbf);
    };
    // The header has the record count at byte 4, its own length at bytes 8 and 9 and the record
    // length at bytes 10 and 11, all little-endian. A record here is 1 + 10 + 9 = 20 bytes with
    // its deletion flag, so 5 is too short, and cutting 30 bytes takes away more than one whole
    // record. A count of -1 is 4294967295 when read as unsigned.
    const Case cases[] = {
        { "header length past the file", [](Bytes& dbf) { dbf[8] = 0xFF, dbf[9] = 0xFF; } },
        { "header length below 32", [](Bytes& dbf) { dbf[8] = 20, dbf[9] = 0; } },
        { "record length below the fields", [](Bytes& dbf) { dbf[10] = 5, dbf[11] = 0; } },
        { "more records than the file holds", [](Bytes& dbf) { put_little32(dbf, 4, 11); } },
        { "records cut off", [](Bytes& dbf) { dbf.resize(dbf.size() - 30); } },
        { "a huge record count", [](Bytes& dbf) { put_little32(dbf, 4, -1); } },
    };
    for (const Case& c : cases) {
        const auto folder = scratch_folder();
        const auto path = ten_points(folder);
        Bytes dbf = read_file(folder / "points.dbf");
        c.damage(dbf);
        write_file(folder / "points.dbf", dbf);
        EXPECT_FALSE(Shapefile_reader().open(path.string())) << c.what;
    }
}

TEST(Shapefile_reader, truncated_files_fail_to_open_or_to_read_at_every_length)
{
    const auto folder = scratch_folder();
    const auto path = ten_points(folder);
    // The boxes are those of the points themselves, so the window used below would find records in
    // the undamaged tree.
    write_sbn(path, { 0, 0, 9, 18 }, [] {
        std::vector<std::array<double, 4>> boxes;
        for (int i = 0; i < 10; ++i)
            boxes.push_back({ double(i), 2.0 * i, double(i), 2.0 * i });
        return boxes;
    }());
    for (const char* extension : { ".shp", ".shx", ".dbf", ".sbn", ".sbx" }) {
        auto part = path;
        part.replace_extension(extension);
        const Bytes whole = read_file(part);
        // Each shorter length is tried, from the empty file up to one byte less than the whole.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            write_file(part, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
            Shapefile_reader reader;
            // Refusing to open is a valid outcome. If the table does open, each row must be
            // complete or raise a runtime_error; any other exception, or a read outside a buffer,
            // would end the test.
            if (!reader.open(path.string()))
                continue;
            for (std::int32_t i = 0; i < reader.record_count(); ++i) {
                try {
                    EXPECT_EQ(reader.get_row(i).size(), 4u);
                } catch (const std::runtime_error&) { }
            }
            Constraint_value window;
            window.value = Row_value(std::shared_ptr<Geometry::Geometry>(new Geometry::Envelope(2, 2, 5, 9)));
            window.op = 2;
            try {
                // A cut .sbn or .sbx may still leave a table that opens. Its answer may be
                // incomplete, but it must not name a record past the end of the table.
                for (const std::int32_t record : reader.select_records(1, { window }))
                    EXPECT_LT(record, reader.record_count());
            } catch (const std::runtime_error&) { }
        }
        // The whole file is put back before the next one is cut, so one file at a time is damaged.
        write_file(part, whole);
    }
}

TEST(Shapefile_reader, record_number_constraints_select_ranges)
{
    const auto folder = scratch_folder();
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(ten_points(folder).string()));
    // Pairs of operator code and value, and the records that satisfy all of them together.
    struct Case
    {
        std::vector<std::pair<std::uint16_t, int>> constraints;
        std::vector<std::int32_t> expected;
    };
    // The expected lists show the codes: 2 is equal, 4 greater, 8 less or equal, 16 less and 32
    // greater or equal. Bounds outside the table are cut to it, so from -5 up starts at record 0.
    // The value 2147483647 has no int32 successor: "greater than" must come out empty and "less or
    // equal" as the whole table, without adding one in 32 bits.
    const Case cases[] = {
        { { { 4, 2 }, { 16, 6 } }, { 3, 4, 5 } },
        { { { 16, 6 }, { 4, 2 } }, { 3, 4, 5 } },
        { { { 32, 7 } }, { 7, 8, 9 } },
        { { { 2, 12 } }, {} },
        { { { 2, 3 } }, { 3 } },
        { { { 8, 2 } }, { 0, 1, 2 } },
        { { { 32, -5 }, { 16, 2 } }, { 0, 1 } },
        { { { 4, 2147483647 } }, {} },
        { { { 8, 2147483647 } }, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        // Constraints hold together: no range outside their intersection.
        { { { 4, 5 }, { 16, 3 } }, {} },
        { { { 2, 3 }, { 2, 5 } }, {} },
        { { { 2, 3 }, { 4, 5 } }, {} },
        { { { 2, 6 }, { 4, 5 } }, { 6 } },
    };
    for (const Case& c : cases) {
        std::vector<Constraint_value> constraints;
        for (const auto& [op, value] : c.constraints)
            constraints.push_back({ Row_value(std::int32_t(value)), op });
        EXPECT_EQ(reader.select_records(0, constraints), c.expected);
        // The same integers put to the shape column select nothing; that column is searched with a
        // geometry, as the bin tree tests do.
        EXPECT_TRUE(reader.select_records(1, constraints).empty());
    }
    // A record number search costs 2 or, with the flag false, twice the ten records. The shape
    // column has no bin tree here and gets the largest double, which keeps a planner away from it.
    // A reader that is not open answers with a negative cost and does not throw.
    EXPECT_EQ(reader.estimate_cost(0, true), 2.0);
    EXPECT_EQ(reader.estimate_cost(0, false), 20.0);
    EXPECT_EQ(reader.estimate_cost(1, false), std::numeric_limits<double>::max());
    EXPECT_EQ(Shapefile_reader().estimate_cost(0, false), -2.0);
}

TEST(Shapefile_reader, the_bin_tree_finds_every_shape_whose_box_meets_the_window)
{
    const auto folder = scratch_folder();
    const auto path = folder / "boxes.shp";
    // The fixed seed gives the same shapes on each run with a given standard library, so a failing
    // trial can be repeated.
    std::mt19937 random(128);
    std::uniform_real_distribution<double> coordinate(0, 1000);
    std::uniform_real_distribution<double> size(0, 60);
    std::vector<Bytes> shapes;
    std::vector<std::array<double, 4>> boxes;
    std::vector<Dbf_record> records;
    for (int i = 0; i < 700; ++i) {
        const double x = coordinate(random), y = coordinate(random), w = size(random), h = size(random);
        // The ring runs clockwise and returns to its first point, as the outer ring of a shapefile
        // polygon does.
        shapes.push_back(multi_path_shape(5, { { { x, y }, { x, y + h }, { x + w, y + h }, { x + w, y }, { x, y } } }));
        // The box is taken from the finished shape, so the tree, the file and the check below all
        // work with the same doubles.
        boxes.push_back(shape_box(shapes.back()));
        records.push_back({ { std::to_string(i) } });
    }
    write_shp(path, 5, shapes);
    write_dbf(path, { { "ID", 'N', 9 } }, records);
    const auto header = read_file(path);
    write_sbn(
        path,
        [&] {
            std::array<double, 4> extent {};
            // Bytes 36 to 67 of the header are xmin, ymin, xmax and ymax. Taking them from the
            // written file gives the tree the same extent that the reader will see.
            std::memcpy(&extent, &header[36], 32);
            return extent;
        }(),
        boxes, 5);
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    ASSERT_TRUE(reader.has_spatial_index());
    // The cost with a tree lies above 2 * 700, twice the number of records, but stays finite,
    // unlike a table without one.
    EXPECT_GT(reader.estimate_cost(1, false), 1400.0);
    EXPECT_LT(reader.estimate_cost(1, false), std::numeric_limits<double>::max());
    const auto select = [&](double xmin, double ymin, double xmax, double ymax) {
        Constraint_value window;
        window.value = Row_value(std::shared_ptr<Geometry::Geometry>(new Geometry::Envelope(xmin, ymin, xmax, ymax)));
        window.op = 2;
        const auto found = reader.select_records(1, { window });
        return std::set<std::int32_t>(found.begin(), found.end());
    };
    // The whole extent, and more: every shape.
    EXPECT_EQ(select(-10, -10, 2000, 2000).size(), 700u);
    EXPECT_TRUE(select(3000, 3000, 4000, 4000).empty());
    for (int trial = 0; trial < 200; ++trial) {
        // The lower corner lies between -100 and 900, so some windows reach over the edge of the
        // extent. Even trials are up to 60 wide and odd ones up to 300, to meet both deep and
        // shallow nodes.
        const double x = coordinate(random) - 100, y = coordinate(random) - 100;
        const double w = trial % 2 == 0 ? size(random) : 5 * size(random);
        const auto found = select(x, y, x + w, y + w);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto& b = boxes[i];
            // Boxes that just touch the window count as meeting it.
            const bool meets = b[0] <= x + w && b[2] >= x && b[1] <= y + w && b[3] >= y;
            // The check goes one way. A shape that meets the window may not be left out, but a
            // further candidate is no error, since the caller tests the shapes themselves.
            if (meets) {
                EXPECT_TRUE(found.count(static_cast<std::int32_t>(i))) << trial << " " << i;
            }
        }
    }
    // A band across the extent that holds none of its corners.
    const auto band = select(400, -50, 420, 1100);
    EXPECT_FALSE(band.empty());
    // The band crosses the full height with its corners outside the extent, so a search that
    // looked at corners alone would find nothing. Fewer than 700 hits show that the tree does
    // leave shapes out.
    EXPECT_LT(band.size(), 700u);
}

TEST(Shapefile_reader, a_bin_tree_over_a_flat_extent_keeps_every_shape_in_the_root)
{
    const auto folder = scratch_folder();
    const auto path = folder / "flat.shp";
    std::vector<Bytes> shapes;
    std::vector<std::array<double, 4>> boxes;
    std::vector<Dbf_record> records;
    for (int i = 0; i < 5; ++i) {
        shapes.push_back(point_shape(i, 7));
        boxes.push_back(shape_box(shapes.back()));
        records.push_back({ { std::to_string(i) } });
    }
    write_shp(path, 1, shapes);
    write_dbf(path, { { "ID", 'N', 4 } }, records);
    // The extent has no height: ymin and ymax are both 7. Scaling a coordinate by the height would
    // divide by zero, so that axis needs its own treatment in the writer and the reader.
    write_sbn(path, { 0, 7, 4, 7 }, boxes);
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    Constraint_value window;
    window.value = Row_value(std::shared_ptr<Geometry::Geometry>(new Geometry::Envelope(1, 6, 2, 8)));
    window.op = 2;
    const auto found = reader.select_records(1, { window });
    // Exactly the points at x = 1 and x = 2, both on the window's edge. Although all five shapes
    // share the root, their boxes are still compared with the window.
    EXPECT_EQ(std::set<std::int32_t>(found.begin(), found.end()), (std::set<std::int32_t> { 1, 2 }));
    // An extent of one point: no width on either axis.
    write_sbn(path, { 3, 7, 3, 7 }, std::vector<std::array<double, 4>>(5, { 3, 7, 3, 7 }));
    // A new reader opens the tree that was just rewritten. Its five boxes all lie at (3, 7) while
    // the shapes stay at x = 0 to 4, so a result of five can only come from the boxes in the tree.
    Shapefile_reader point_reader;
    ASSERT_TRUE(point_reader.open(path.string()));
    // The first window surrounds the point, the second touches it with its upper left corner, and
    // the third begins half a unit to its right.
    for (const auto& [box, expected] : std::vector<std::pair<std::array<double, 4>, std::size_t>> {
             { { 2.5, 6.5, 3.5, 7.5 }, 5 }, { { 3, 6, 4, 7 }, 5 }, { { 3.5, 6, 4, 8 }, 0 } }) {
        window.value
            = Row_value(std::shared_ptr<Geometry::Geometry>(new Geometry::Envelope(box[0], box[1], box[2], box[3])));
        EXPECT_EQ(point_reader.select_records(1, { window }).size(), expected);
    }
}

TEST(Shapefile_reader, a_bin_tree_whose_nodes_share_bins_reads_each_bin_once)
{
    const auto folder = scratch_folder();
    const auto path = ten_points_with_bin_tree(folder);
    // Every node points at bin 2 and claims a million features.
    auto sbn_path = path;
    // replace_extension changes sbn_path itself, so the lines below read and write the .sbn, while
    // path still names the .shp.
    Bytes sbn = read_file(sbn_path.replace_extension(".sbn"));
    // Byte 107 is the low byte of the big-endian length of the first record, the node table, in
    // 16-bit words. Doubled it is bytes, and a node takes eight. One byte is enough for a tree as
    // small as this one.
    const int nodes = (read_file(sbn_path)[100 + 7] * 2) / 8;
    for (int n = 0; n < nodes; ++n) {
        // Nodes start at 108, after the file header and the record header, and each holds its
        // first bin and then its feature count.
        put_big32(sbn, 108 + 8 * n, 2);
        put_big32(sbn, 112 + 8 * n, 1000000);
    }
    write_file(sbn_path, sbn);
    Shapefile_reader reader;
    ASSERT_TRUE(reader.open(path.string()));
    Constraint_value window;
    window.value = Row_value(std::shared_ptr<Geometry::Geometry>(new Geometry::Envelope(1, 1, 8, 8)));
    window.op = 2;
    // Either outcome is accepted: an answer with no more entries than the table has records, or
    // the reader's own error. Reading bin 2 again for each node would repeat its features, and
    // trusting the claimed count would ask for a million.
    try {
        EXPECT_LE(reader.select_records(1, { window }).size(), 10u);
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Shape_file::V_file"), std::string::npos);
    }
}

TEST(Shapefile_reader, a_bin_tree_whose_header_disagrees_with_the_table_is_a_full_scan)
{
    // The header's shape count against the table's ten: two thousand
    // million would have sized the answer to a query over the whole extent.
    for (const std::int32_t claimed :
        { std::numeric_limits<std::int32_t>::max(), 11, 9, 0, -1, std::numeric_limits<std::int32_t>::min(), 10 }) {
        const auto folder = scratch_folder();
        const auto path = ten_points_with_bin_tree(folder);
        auto sbn_path = path;
        Bytes sbn = read_file(sbn_path.replace_extension(".sbn"));
        // The shape count is the big-endian integer at byte 28 of the .sbn header.
        put_big32(sbn, 28, claimed);
        write_file(sbn_path, sbn);
        Shapefile_reader reader;
        ASSERT_TRUE(reader.open(path.string()));
        // The index is still reported when the count is wrong. The difference shows in the answers
        // and in the cost.
        ASSERT_TRUE(reader.has_spatial_index());
        const auto select = [&](double xmin, double ymin, double xmax, double ymax) {
            Constraint_value window;
            window.value
                = Row_value(std::shared_ptr<Geometry::Geometry>(new Geometry::Envelope(xmin, ymin, xmax, ymax)));
            window.op = 2;
            return reader.select_records(1, { window });
        };
        const std::vector<std::int32_t> all { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
        // The vectors are compared directly, so the records must come in ascending order and
        // without repeats, from the bins as well as from the full scan.
        EXPECT_EQ(select(-1, -1, 20, 20), all) << claimed;
        if (claimed == 10) {
            // The sound tree answers from its bins.
            EXPECT_EQ(select(2.5, 4.5, 3.5, 6.5), std::vector<std::int32_t> { 3 });
            // The window above holds just the point (3, 6). A tree in use costs more than 20,
            // twice the ten records, and the full scan below costs exactly 20, so the cost tells
            // which of the two will answer.
            EXPECT_GT(reader.estimate_cost(1, false), 2 * 10.0);
        } else {
            // Every record is a candidate, even outside the header's extent:
            // the caller tests each shape.
            EXPECT_EQ(select(2.5, 4.5, 3.5, 6.5), all) << claimed;
            EXPECT_EQ(select(30, 30, 40, 40), all) << claimed;
            EXPECT_EQ(reader.estimate_cost(1, false), 2 * 10.0) << claimed;
        }
    }
}

} // namespace Shapefile_reader_test
