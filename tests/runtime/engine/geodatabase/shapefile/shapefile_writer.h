#pragma once

// A small shapefile writer of the tests: the .shp/.shx pair, the .dbf and
// the .sbn/.sbx bin tree laid out as the reader expects them, with the knobs
// that GDAL does not offer (fixed-size records, deleted records, language
// drivers, damaged bytes).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace shapefile_test {

using Bytes = std::vector<std::uint8_t>;

void put_big32(Bytes& bytes, std::size_t at, std::int32_t value);
void put_little32(Bytes& bytes, std::size_t at, std::int32_t value);
void put_little_double(Bytes& bytes, std::size_t at, double value);
void put_big_double(Bytes& bytes, std::size_t at, double value);

// Shape contents (little-endian, from the shape type on).
Bytes point_shape(double x, double y);
Bytes point_z_shape(double x, double y, double z, bool with_m, double m = 0);
// One part per ring or path; type 3 polyline, 5 polygon, 8 multipoint (one
// part of points).
Bytes multi_path_shape(int type, const std::vector<std::vector<std::array<double, 2>>>& parts);
Bytes null_shape();

// The bounding box of a shape content (xmin, ymin, xmax, ymax).
std::array<double, 4> shape_box(const Bytes& shape);

// The 100-byte main-file header: file code 9994, the file length in words,
// version 1000, the shape type and the extent.
Bytes file_header(std::int32_t shape_type, std::int64_t file_bytes, const std::array<double, 4>& extent);

// The .shp and .shx of path (the .shp), records numbered from 1.
void write_shp(const std::filesystem::path& path, std::int32_t shape_type, const std::vector<Bytes>& shapes);

struct Dbf_field
{
    std::string name;
    char type;
    int length;
    int decimals = 0;
};

struct Dbf_record
{
    std::vector<std::string> values;
    bool deleted = false;
};

// The .dbf of path (any extension is replaced), values left-aligned and
// blank-padded (numbers right-aligned), the 0x1A end mark after the records.
void write_dbf(const std::filesystem::path& path, const std::vector<Dbf_field>& fields,
    const std::vector<Dbf_record>& records, std::uint8_t language_driver = 0);

// The .sbn/.sbx of path for the shapes' boxes over extent: each shape in
// the deepest node (of depth at most max_depth) whose box holds its grid box,
// at most 100 entries a bin.
void write_sbn(const std::filesystem::path& path, const std::array<double, 4>& extent,
    const std::vector<std::array<double, 4>>& boxes, int max_depth = 4);

Bytes read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const Bytes& bytes);

} // namespace shapefile_test
