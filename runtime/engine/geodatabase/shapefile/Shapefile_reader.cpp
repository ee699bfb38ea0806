/*
 * Opens a shapefile as a table whose row i joins record i of the main file, read through the
 * V_file base, with row i of the dBASE file in dbf_. open() must succeed before rows can be read,
 * and close() drops all the state it set up. Columns keep one order throughout: 0 is the FID (the
 * record index from 0), 1 the shape, and the dBASE fields follow from 2. estimate_cost() prices a
 * filter on a column, and select_records() turns the filter into record indexes that read_row()
 * accepts.
 */
#include "geodatabase/shapefile/Shapefile_reader.h"

#include "geodatabase/shapefile/dbf_value_type.h"
#include "geodatabase/shapefile/shapefile_bytes.h"
#include "geodatabase/shapefile/sidecar_path.h"

#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Vexa_runtimecore::Geodatabase {

namespace {

struct Shape_type_row
{
    std::int32_t shape_type;
    std::int32_t geometry_type;
    bool has_m;
    bool has_z;
};

// Point 513, Polyline 25607, Polygon 27656, Multi_point 8710.
constexpr Shape_type_row shape_types[] = {
    { 1, 513, false, false },
    { 3, 25607, false, false },
    { 5, 27656, false, false },
    { 8, 8710, false, false },
    { 9, 513, false, true },
    { 10, 25607, false, true },
    { 11, 513, true, true },
    { 13, 25607, true, true },
    { 15, 27656, true, true },
    { 18, 8710, true, true },
    { 19, 27656, false, true },
    { 20, 8710, false, true },
    { 21, 513, true, false },
    { 23, 25607, true, false },
    { 25, 27656, true, false },
    { 28, 8710, true, false },
};

// These equal SQLite's SQLITE_INDEX_CONSTRAINT_EQ, GT, LE, LT and GE codes, so a constraint's op
// is compared without translation.
constexpr std::uint16_t op_equal = 2;
constexpr std::uint16_t op_greater = 4;
constexpr std::uint16_t op_less_or_equal = 8;
constexpr std::uint16_t op_less = 16;
constexpr std::uint16_t op_greater_or_equal = 32;

std::string file_stem(const std::string& path)
{
    // The directory is cut off before the dot is looked for, so a dot in a folder name cannot
    // shorten the result: "/a.b/roads" gives "roads", and "/a/roads.v2.shp" gives "roads.v2".
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool is_blank(char c)
{
    // A fixed ASCII set: it ignores the locale, and takes negative char values, which std::isspace
    // must not be given.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The name a dBASE field is declared under: its own, or, when a field of the
// definition has it already (the table's FID and shape, an earlier field,
// an earlier field's new name, compared as the definition compares names,
// without letter case), the first of name_1, name_2, ... that none has.
// Many writers store an "FID" field of their own.
std::string free_field_name(const Table_definition& definition, const std::string& name)
{
    if (!definition.has_field(name))
        return name;
    // Ends because a definition holds finitely many names. A file with fields "FID" and then
    // "FID_1" gets "FID_1" for the first and "FID_1_1" for the second, since the first has taken
    // the name by then.
    for (std::size_t n = 1;; ++n) {
        std::string candidate = name + "_" + std::to_string(n);
        if (!definition.has_field(candidate))
            return candidate;
    }
}

} // namespace

bool Shapefile_reader::open(const std::string& path)
{
    // path_ is set only once every check has passed, so a match means a complete open; nothing is
    // read again until close().
    if (is_open() && path == path_)
        return true;
    close();
    if (!V_file::open(path))
        return false;
    if (!dbf_.open(Shape_file::find_sidecar(path, "dbf"))) {
        close();
        return false;
    }
    // Shapes and attributes are paired by position alone, so unequal counts would leave rows
    // without a partner. The close() undoes the opens that succeeded, so that is_open() does not
    // report half a table.
    if (std::int64_t(dbf_.record_count()) != record_count()) {
        close();
        return false;
    }
    path_ = path;
    const std::string index_path = Shape_file::find_sidecar(path, "sbn");
    // The index is optional: spatial_index_ stays null when no .sbn file opens. The record count
    // goes along so that an index made for another number of shapes is left without nodes.
    Shape_file::Binary_file probe;
    if (probe.open(index_path))
        spatial_index_ = std::make_unique<Sbn_index>(index_path, record_count());
    return true;
}

void Shapefile_reader::close()
{
    // The qualified name reaches the base's version; a plain close() here would call itself
    // without end.
    V_file::close();
    dbf_.close();
    path_.clear();
    spatial_index_.reset();
    shape_.clear();
}

Geometry::Envelope Shapefile_reader::get_extent() const
{
    Geometry::Envelope extent;
    if (!is_open())
        return extent;
    // The header holds xmin, ymin, xmax and ymax as little-endian doubles from byte 36 on.
    const std::uint8_t* bytes = header().data();
    extent.set_coords(Shape_file::read_little_double(bytes + 36), Shape_file::read_little_double(bytes + 44),
        Shape_file::read_little_double(bytes + 52), Shape_file::read_little_double(bytes + 60));
    return extent;
}

std::string Shapefile_reader::get_projection_text() const
{
    if (!is_open())
        return {};
    Shape_file::Binary_file prj;
    if (!prj.open(Shape_file::find_sidecar(path_, "prj")))
        return {};
    std::string text(static_cast<std::size_t>(prj.size()), '\0');
    if (!prj.read_at(0, text.data(), prj.size()))
        return {};
    // The whole text: a coordinate system's names hold blanks.
    const auto first = std::find_if_not(text.begin(), text.end(), is_blank);
    // base() turns the reverse position into the one just past the last character kept. In a text
    // of blanks alone, first is the end and last the beginning, so the test below must come before
    // a string is built from the range.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), is_blank).base();
    return first < last ? std::string(first, last) : std::string();
}

bool Shapefile_reader::get_geometry_info(std::int32_t& geometry_type, bool& has_m, bool& has_z) const
{
    // Needs an open file. A shape type not in the table leaves 0 and no M or Z, and the result is
    // still true; type 15 gives 27656 with both.
    const std::int32_t shape_type = Shape_file::read_little_int32(header().data() + 32);
    geometry_type = 0;
    has_m = has_z = false;
    for (const Shape_type_row& row : shape_types)
        if (row.shape_type == shape_type) {
            geometry_type = row.geometry_type;
            has_m = row.has_m;
            has_z = row.has_z;
        }
    return true;
}

Table_definition Shapefile_reader::get_table_definition() const
{
    Table_definition definition;
    if (!is_open())
        return definition;
    definition.set_name(file_stem(path_));
    const std::string projection = get_projection_text();
    // 4326 stands when there is no projection text; a text that yields no spatial reference gives
    // 0 instead.
    std::int32_t wkid = 4326;
    if (!projection.empty()) {
        const auto reference = Geometry::Spatial_reference::create_from_wkt(projection);
        wkid = reference != nullptr ? reference->get_wkid() : 0;
    }
    // FID and shape go in before the dBASE fields, so a clash of names renames the file's field
    // and not these two. The order must stay that of the values in read_row().
    definition.add_field(Field_definition("FID", Value_type::object_id, 0), Add_field_mode::fail);
    std::int32_t geometry_type = 0;
    bool has_m = false;
    bool has_z = false;
    get_geometry_info(geometry_type, has_m, has_z);
    Field_definition shape = Field_definition::geometry("shape", geometry_type, wkid);
    shape.set_has_z(has_z);
    shape.set_has_m(has_m);
    definition.add_field(shape, Add_field_mode::fail);
    definition.set_extent(get_extent());
    for (const Dbf_field_descriptor& descriptor : dbf_.field_descriptors()) {
        const Value_type type = dbf_value_type(descriptor);
        if (type == Value_type::none)
            return definition;
        Field_definition field(free_field_name(definition, descriptor.name), type, 0);
        // Every type but text has a null of dBASE's (blanks, asterisks, a
        // zero date, a "?" logical); text reads blanks as the empty text.
        field.set_nullable(type != Value_type::string);
        definition.add_field(field, Add_field_mode::fail);
    }
    definition.add_index(Index_kind::primary_key, "ObjectID", { "FID" });
    if (has_spatial_index())
        definition.add_index(Index_kind::spatial, "", { "shape" });
    return definition;
}

std::vector<Row_value> Shapefile_reader::get_row(std::int32_t index)
{
    std::vector<Row_value> row;
    read_row(index, row);
    return row;
}

void Shapefile_reader::read_row(std::int32_t index, std::vector<Row_value>& row)
{
    // The caller's vector is reused from row to row. A damaged shape throws before the attributes
    // are read, leaving the row partly filled.
    if (!is_open()) {
        row.clear();
        return;
    }
    row.resize(2 + dbf_.field_descriptors().size());
    row[0] = index;
    read_shape(index, row[1]);
    dbf_.get_values(index, row, 2);
}

void Shapefile_reader::read_shape(std::int32_t index, Row_value& shape)
{
    // locate_record() has to come first: located_content() and read_content() both work on the
    // record it found. A non-null pointer spares the copy through shape_, the buffer kept between
    // calls.
    const std::int32_t length = locate_record(index);
    if (const std::uint8_t* content = located_content()) {
        shape.assign_blob(content, static_cast<std::size_t>(length));
        return;
    }
    shape_.resize(static_cast<std::size_t>(length));
    if (!read_content(shape_.data(), length))
        throw std::runtime_error("Shape_file::V_file invalid record header.");
    shape.assign_blob(shape_.data(), shape_.size());
}

double Shapefile_reader::estimate_cost(std::int32_t ordinal, bool is_equality) const
{
    // For 1000 records, an FID equality costs 2, an FID range 2000, and a shape filter over a tree
    // of 300 nodes 2150. The largest double marks a column that cannot be searched, including a
    // shape column whose index did not open.
    const double n = is_open() ? double(record_count()) : -1.0;
    if (ordinal == 0) {
        if (is_equality)
            return 2.0;
        return is_open() ? 2 * n : -2.0;
    }
    if (ordinal == 1 && has_spatial_index())
        return spatial_index_->is_open() ? 2 * n + 0.5 * double(spatial_index_->node_count())
                                         : std::numeric_limits<double>::max();
    return std::numeric_limits<double>::max();
}

std::vector<std::int32_t> Shapefile_reader::select_records(
    std::int32_t ordinal, std::vector<Constraint_value> constraints)
{
    if (constraints.empty())
        return {};
    // The first value's type picks the path for the whole list. No constraints at all select no
    // records, not the full table.
    if (constraints.front().value.type() == Value_type::geometry)
        return select_by_envelopes(constraints);
    if (ordinal != 0)
        return {};
    return select_by_number(constraints);
}

std::vector<std::int32_t> Shapefile_reader::select_by_envelopes(const std::vector<Constraint_value>& constraints)
{
    std::vector<std::int32_t> records;
    if (!has_spatial_index())
        return records;
    // One flag per record keeps a record found by several envelopes from being listed twice. The
    // result is the union of the envelopes' hits, in the order found; they are candidates by grid
    // box, not exact matches.
    std::vector<bool> found(static_cast<std::size_t>(record_count()), false);
    for (const Constraint_value& constraint : constraints) {
        Geometry::Envelope envelope;
        if (const auto geometry = constraint.value.get_geometry())
            geometry->query_envelope(envelope);
        for (const std::int32_t id : spatial_index_->search(envelope)) {
            // Index ids count from 1 and records from 0, so id 1 is record 0. An id of 0 or one
            // past the table is dropped before it can reach found; 64 bits keep the subtraction
            // from overflowing.
            const std::int64_t record = std::int64_t(id) - 1;
            if (record < 0 || record >= record_count() || found[static_cast<std::size_t>(record)])
                continue;
            found[static_cast<std::size_t>(record)] = true;
            records.push_back(static_cast<std::int32_t>(record));
        }
    }
    return records;
}

// The constraints hold together (SQLite hands over a conjunction and checks
// none of them again), so the answer is the records inside every bound: a
// walk over the sorted constraints that appends a range per upper bound would
// answer FID > 5 AND FID < 3 with both ends of the table.
std::vector<std::int32_t> Shapefile_reader::select_by_number(const std::vector<Constraint_value>& constraints) const
{
    // Bounds only narrow the table's own range, so each result is a valid record and an empty
    // table gives none. With 10 records, FID >= 2 AND FID < 5 ends at low 2 and high 4; FID > 5
    // AND FID < 3 ends at 6 and 2, and the loop below adds nothing. In 64 bits, v + 1 and v - 1
    // cannot overflow at the 32-bit limits.
    std::int64_t low = 0;
    std::int64_t high = std::int64_t(record_count()) - 1;
    for (const Constraint_value& constraint : constraints) {
        const std::int64_t v = constraint.value.get_int32();
        switch (constraint.op) {
        case op_equal:
            low = std::max(low, v);
            high = std::min(high, v);
            break;
        case op_greater:
            low = std::max(low, v + 1);
            break;
        case op_greater_or_equal:
            low = std::max(low, v);
            break;
        case op_less_or_equal:
            high = std::min(high, v);
            break;
        case op_less:
            high = std::min(high, v - 1);
            break;
        default:
            break;
        }
    }
    std::vector<std::int32_t> records;
    for (std::int64_t r = low; r <= high; ++r)
        records.push_back(static_cast<std::int32_t>(r));
    return records;
}

} // namespace Vexa_runtimecore::Geodatabase
