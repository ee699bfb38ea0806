#pragma once

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/shapefile/Constraint_value.h"
#include "geodatabase/shapefile/Dbf_file.h"
#include "geodatabase/shapefile/Sbn_index.h"
#include "geodatabase/shapefile/V_file.h"
#include "geodatabase/values/Row_value.h"

#include "geometry/model/Envelope.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// Read-only, record-by-record access to a shapefile: the .shp (this V_file)
// with its .shx, the .dbf, the .prj and, when there is one, the .sbn bin-tree
// index. A row is the record number, the record's shape bytes and the dBASE
// values. Sidecar files are looked for with the extension as the format names
// it, then in lower and in upper case.
class Shapefile_reader : public Shape_file::V_file
{
public:
    // True when the .shp, its index and the .dbf opened and agree on the
    // record count. A second open of the same path (compared exactly) does
    // nothing.
    bool open(const std::string& path);
    void close();
    // The .shp and the .dbf are open.
    bool is_open() const { return V_file::is_open() && dbf_.is_open(); }

    // Name, FID, shape, one field per supported dBASE field up to the first
    // unsupported one, and the FID and spatial indexes when every field is
    // supported. A dBASE field whose name is taken (by FID, shape or an
    // earlier field, without letter case) keeps its place under the first
    // free name of name_1, name_2, ... Raises what the definition raises
    // for a reserved name and what the projection engine raises for a .prj
    // it refuses.
    Table_definition get_table_definition() const;
    // The header's x and y bounds; empty when not open.
    Geometry::Envelope get_extent() const;
    // The whole text of the .prj, without the white space that ends it;
    // empty without one.
    std::string get_projection_text() const;
    // The geometry type (the format's table of shape types), has M and has Z.
    bool get_geometry_info(std::int32_t& geometry_type, bool& has_m, bool& has_z) const;

    // FID (int32), the shape's bytes (blob), then the dBASE values; empty
    // when not open. Throws the V_file texts for a damaged record.
    std::vector<Row_value> get_row(std::int32_t index);
    // The same into row, reusing the storage of the row read before.
    void read_row(std::int32_t index, std::vector<Row_value>& row);
    // The parts of a row on their own, for a reader of some columns: the
    // shape's bytes, and the dBASE values from row[start] on.
    void read_shape(std::int32_t index, Row_value& shape);
    void read_attributes(std::int32_t index, std::vector<Row_value>& row, std::size_t start)
    {
        dbf_.get_values(index, row, start);
    }
    // Whether the dBASE record is marked deleted: such a record is no row.
    bool is_deleted(std::int32_t index) { return dbf_.is_deleted(index); }

    // Zero-based record numbers: for geometry constraints the records the
    // spatial index finds for their envelopes (each once, in the order
    // found); otherwise the records that meet every FID constraint, in
    // ascending order (ordinal 0 only).
    std::vector<std::int32_t> select_records(std::int32_t ordinal, std::vector<Constraint_value> constraints);
    double estimate_cost(std::int32_t ordinal, bool is_equality) const;

    bool has_spatial_index() const { return spatial_index_ != nullptr; }
    const Dbf_file& dbf() const { return dbf_; }

private:
    std::vector<std::int32_t> select_by_envelopes(const std::vector<Constraint_value>& constraints);
    std::vector<std::int32_t> select_by_number(const std::vector<Constraint_value>& constraints) const;

    Dbf_file dbf_;
    std::string path_;
    std::unique_ptr<Sbn_index> spatial_index_;
    std::vector<std::uint8_t> shape_;
};

} // namespace Vexa_runtimecore::Geodatabase
