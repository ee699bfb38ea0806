#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A point on the storage's integer grid (decoded coordinates, before the shift).
struct Grid_point
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t m = 0;
};

// One stored geometry: null, or parts of points (no parts, or parts without
// points, make an empty geometry).
struct Stored_shape
{
    bool null = false;
    std::vector<std::vector<Grid_point>> parts;
};

struct Geometry_storage_options
{
    std::uint32_t version = 0x10000;
    bool polygons = false;
    bool has_z = false;
    bool has_m = false;
    std::uint32_t per_block = 4;
    double xy_scale = 1, x_origin = 0, y_origin = 0;
    double z_scale = 1, z_origin = 0, m_scale = 1, m_origin = 0;
    std::int32_t x_shift = 0, y_shift = 0;
    std::u16string spatial_reference;
    std::uint32_t geometry_id_field = 0;
    // Block header flags; null shapes need null marks.
    bool null_marks = true;
    bool start_flags = false;
    bool unchained = false;
    bool single_part = false;
    // Grid cells, in index units; the writer widens them over an extent of
    // more than max_grid_cells of them.
    std::uint32_t cell_size = 64;
};

inline constexpr std::uint32_t max_grid_cells = 256;

// The bytes of a geometry storage part (".SHS"): the header offset, each
// block's xy (and z/m) data, the block table, the box table, the grid index
// and the header last. With start flags, a shape whose first point is the
// reference point is written with its start bit set.
std::string write_geometry_storage(const std::vector<Stored_shape>& shapes, const Geometry_storage_options& options);
