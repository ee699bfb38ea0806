/*
 * Loads vertical grids of several file formats into one pe_vertical_grid and hands out their
 * values. vertical_grid_files_load takes a header reader for the format, checks what it filled in,
 * clips the grid to the caller's extent and leaves it in block->fourth, which owns it until
 * pe_vertical_grid_unload. From then on pe_vertical_grid_window and pe_vertical_grid_node fetch
 * values, from memory rows filled on first use or straight from the file. The file stays open in
 * both modes, and the grid's lock guards its reads.
 */
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_lock_guard.h"
#include "projection/grids/pe_grid_io.h"
#include "projection/grids/pe_vertical_grid.h"
#include "projection/lists/pe_method_slots.h"
#include "projection/objects/pe_parameter.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

// The vertical grid files: EGM84 (no header), EGM96, GEOID, VERTCON and
// VTGridFile headers with their byte-order rules, whole or node reads. Every
// header is checked (counts of at least 2, positive spacings, every row
// inside the file) before anything is sized or read from it.

namespace {

constexpr double vertical_grid_files_to_degrees = 57.29577951308232;

using Header_reader = bool (*)(pe_vertical_grid& grid);

// Also takes half-built grids from a failed load: the grid starts zeroed, so whatever was not
// reached yet is null. fclose does not accept null, hence its own test, while free and delete[]
// do.
void vertical_grid_files_free_grid(pe_vertical_grid* grid)
{
    if (grid == nullptr)
        return;
    if (grid->file != nullptr)
        std::fclose(grid->file);
    pe_lock_free(grid->lock);
    std::free(grid->values);
    delete[] grid->row_ready;
    delete grid;
}

// Must run before a reader stores its own row order, direction, divisor or no-data value, since it
// overwrites them. It leaves swap alone, which readers settle earlier.
void set_defaults(pe_vertical_grid& grid, const char* name)
{
    grid.row_order = 1;
    grid.direction = 1;
    grid.divisor = 1.0;
    grid.no_data = 9999.0;
    pe_str_copy_n(grid.name, name, sizeof grid.name);
}

// Rows and columns counted from limits and spacings, refused when they
// cannot be.
bool counts_from_limits(pe_vertical_grid& grid)
{
    // Written as a negated comparison so that a NaN spacing is refused as well.
    if (!(grid.row_spacing > 0.0) || !(grid.column_spacing > 0.0))
        return false;
    // Adding 0.5 before the cast rounds to the nearest whole number of cells, and nodes are one
    // more than cells: 180° at 0.25° is 720 cells, so 721 rows.
    const double rows = (grid.north - grid.south) / grid.row_spacing + 0.5;
    const double columns = (grid.east - grid.west) / grid.column_spacing + 0.5;
    // Tested before the cast, because converting a NaN or a double beyond int's range is
    // undefined.
    if (!(rows >= 0.0 && rows < 1e8) || !(columns >= 0.0 && columns < 1e8))
        return false;
    grid.rows = static_cast<int>(rows) + 1;
    grid.columns = static_cast<int>(columns) + 1;
    return true;
}

// In doubles: the counts are the file's and not yet checked.
void limits_from_counts(pe_vertical_grid& grid)
{
    grid.east = (static_cast<double>(grid.columns) - 1.0) * grid.column_spacing + grid.west;
    grid.north = (static_cast<double>(grid.rows) - 1.0) * grid.row_spacing + grid.south;
    // Clipping places the extent's longitudes around this midpoint, so it has to be set along with
    // the limits.
    grid.central_longitude = (grid.west + grid.east) / 2.0;
}

// Everything is fixed here because the file holds only values: 360 / 10 + 1 = 37 columns of 4
// bytes make a row of 148 bytes, and 19 such rows make 2812 bytes, the least length plausible will
// accept.
bool egm84_header(pe_vertical_grid& grid)
{
    set_defaults(grid, "EGM84");
    grid.west = 0.0;
    grid.east = 360.0;
    grid.south = -90.0;
    grid.north = 90.0;
    grid.column_spacing = grid.row_spacing = 10.0;
    grid.central_longitude = 180.0;
    grid.columns = 37;
    grid.rows = 19;
    grid.data_offset = 0;
    grid.row_length = 148;
    grid.row_order = 2;
    grid.swap = true; // always big-endian
    return true;
}

// The counts are not stored in this header, only limits and spacings, so they are worked out from
// those.
bool egm96_header(pe_vertical_grid& grid)
{
    unsigned char header[24];
    if (!pe_grid_read_at(grid.file, 0, header, sizeof header))
        return false;
    // The first value no real header can hold tells the other byte order.
    grid.swap = false;
    for (int i = 0; i < 6; ++i) {
        const float value = pe_grid_float(header + 4 * i, false);
        const float size = std::fabs(value);
        // A spacing of 0.25 read in the wrong order comes out near 4.6e-41, far below 1e-20. Zero
        // looks the same in both orders and tells nothing, so it is passed over.
        if (value != 0.0f && (size > 1e20f || size < 1e-20f || std::isnan(value))) {
            grid.swap = true;
            break;
        }
    }
    set_defaults(grid, "EGM96");
    grid.south = pe_grid_float(header, grid.swap);
    grid.north = pe_grid_float(header + 4, grid.swap);
    grid.west = pe_grid_float(header + 8, grid.swap);
    grid.east = pe_grid_float(header + 12, grid.swap);
    grid.row_spacing = pe_grid_float(header + 16, grid.swap);
    grid.column_spacing = pe_grid_float(header + 20, grid.swap);
    if (!counts_from_limits(grid))
        return false;
    // Needs the column count, so it comes after counts_from_limits.
    grid.row_length = static_cast<std::int64_t>(grid.columns) * 4;
    grid.data_offset = 24;
    grid.row_order = 2;
    grid.central_longitude = (grid.west + grid.east) / 2.0;
    return true;
}

bool geoid_header(pe_vertical_grid& grid)
{
    unsigned char header[44];
    if (!pe_grid_read_at(grid.file, 0, header, sizeof header))
        return false;
    // A small number in the other byte order turns huge: a stored 1 reads as 16777216, which is
    // above 10.
    grid.swap = pe_grid_int32(header + 40, false) > 10;
    set_defaults(grid, "geoid");
    grid.south = pe_grid_double(header, grid.swap);
    grid.west = pe_grid_double(header + 8, grid.swap);
    grid.row_spacing = pe_grid_double(header + 16, grid.swap);
    grid.column_spacing = pe_grid_double(header + 24, grid.swap);
    // Rows stand before columns here, the other way round from the VERTCON and VTGridFile headers.
    grid.rows = pe_grid_int32(header + 32, grid.swap);
    grid.columns = pe_grid_int32(header + 36, grid.swap);
    grid.row_length = static_cast<std::int64_t>(grid.columns) * 4;
    grid.data_offset = 44;
    limits_from_counts(grid);
    return true;
}

bool vertcon_header(pe_vertical_grid& grid)
{
    unsigned char header[92];
    if (!pe_grid_read_at(grid.file, 0, header, sizeof header))
        return false;
    // This field reads as 1 when the file has the byte order of the plain read; any other value
    // means swapping.
    grid.swap = pe_grid_int32(header + 72, false) != 1;
    // One byte longer than the field, which need not end in a null.
    char name[65];
    std::memcpy(name, header, 64);
    name[64] = '\0';
    set_defaults(grid, name);
    grid.columns = pe_grid_int32(header + 64, grid.swap);
    grid.rows = pe_grid_int32(header + 68, grid.swap);
    grid.west = pe_grid_float(header + 76, grid.swap);
    grid.column_spacing = pe_grid_float(header + 80, grid.swap);
    grid.south = pe_grid_float(header + 84, grid.swap);
    grid.row_spacing = pe_grid_float(header + 88, grid.swap);
    if (grid.columns < 2 || grid.columns > (1 << 24))
        return false;
    // The header fills a whole record as long as a row, so the first row starts one record in.
    // Each record has 4 bytes ahead of its values: with 401 columns, records are 1608 bytes and
    // row k's values start at 1608 + 1608k + 4.
    grid.row_length = grid.data_offset = (static_cast<std::int64_t>(grid.columns) + 1) * 4;
    grid.skip_before = 4;
    // Set after set_defaults, which would put back 1; these values are added going forward.
    grid.direction = 2;
    grid.divisor = 1000.0; // millimetres
    limits_from_counts(grid);
    return true;
}

bool vtgridfile_header(pe_vertical_grid& grid)
{
    unsigned char header[240];
    if (!pe_grid_read_at(grid.file, 0, header, sizeof header))
        return false;
    // The two constants are the same four bytes in opposite orders, so either order is accepted;
    // byte 4 then decides about swapping.
    const auto magic = static_cast<std::uint32_t>(pe_grid_int32(header, false));
    if (magic != 0x11235813u && magic != 0x13582311u)
        return false;
    grid.swap = header[4] == 0;
    char name[129];
    std::memcpy(name, header + 16, 128);
    name[128] = '\0';
    // Called before the fields are read, as the file's own row order, direction, divisor and
    // no-data value replace the defaults.
    set_defaults(grid, name);
    grid.columns = pe_grid_int32(header + 144, grid.swap);
    grid.rows = pe_grid_int32(header + 148, grid.swap);
    grid.data_offset = pe_grid_int32(header + 152, grid.swap);
    grid.row_length = pe_grid_int32(header + 156, grid.swap);
    grid.row_order = pe_grid_int32(header + 160, grid.swap);
    grid.direction = pe_grid_int32(header + 164, grid.swap);
    grid.west = pe_grid_double(header + 168, grid.swap);
    grid.east = pe_grid_double(header + 176, grid.swap);
    grid.south = pe_grid_double(header + 184, grid.swap);
    grid.north = pe_grid_double(header + 192, grid.swap);
    grid.column_spacing = pe_grid_double(header + 200, grid.swap);
    grid.row_spacing = pe_grid_double(header + 208, grid.swap);
    grid.divisor = pe_grid_double(header + 216, grid.swap);
    grid.central_longitude = pe_grid_double(header + 224, grid.swap);
    grid.no_data = pe_grid_double(header + 232, grid.swap);
    // pe_vertical_grid_file_row takes anything but 1 as north first, so other row orders are
    // refused here. A zero divisor would turn the values into infinities or NaN.
    return (grid.row_order == 1 || grid.row_order == 2) && grid.divisor != 0.0 && std::isfinite(grid.divisor);
}

// What every format must hold before its values are sized or read.
bool plausible(const pe_vertical_grid& grid)
{
    // The upper bound also keeps later products in range: with at most 2^24 rows and row lengths
    // below 2^31, the data size stays below 2^55 and fits a 64-bit integer.
    if (grid.columns < 2 || grid.rows < 2 || grid.columns > (1 << 24) || grid.rows > (1 << 24))
        return false;
    if (!(grid.column_spacing > 0.0) || !(grid.row_spacing > 0.0) || !std::isfinite(grid.west)
        || !std::isfinite(grid.south) || !std::isfinite(grid.central_longitude))
        return false;
    // Limits that disagree with the counts would put points on nodes the
    // grid does not have.
    if (std::fabs(grid.west + (grid.columns - 1) * grid.column_spacing - grid.east) > grid.column_spacing / 2.0
        || std::fabs(grid.south + (grid.rows - 1) * grid.row_spacing - grid.north) > grid.row_spacing / 2.0)
        return false;
    // A row must have room for its values and the bytes skipped around them, or reading one row
    // would run into the next.
    if (grid.data_offset < 0 || grid.skip_before < 0 || grid.skip_after < 0
        || grid.row_length < grid.skip_before + static_cast<std::int64_t>(grid.columns) * 4 + grid.skip_after)
        return false;
    const std::int64_t length = pe_grid_file_length(grid.file);
    // A file may be longer than its rows need, but not shorter; a negative length fails the check.
    return length >= 0 && grid.data_offset + grid.rows * grid.row_length <= length;
}

// Room for every row, none read yet. The lock is not optional here: it is
// what keeps two threads from filling one row together.
bool prepare_rows(pe_vertical_grid& grid)
{
    const std::size_t count = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
    // The values stay uninitialised; only row_ready tells which rows hold data, and its flags
    // start at zero. Whatever was allocated before a failure is left in the grid for
    // vertical_grid_files_free_grid.
    grid.values = static_cast<float*>(std::malloc(count * sizeof(float)));
    grid.row_ready = new (std::nothrow) std::atomic<unsigned char>[static_cast<std::size_t>(grid.rows)]();
    grid.lock = pe_lock_new();
    return grid.values != nullptr && grid.row_ready != nullptr && grid.lock != nullptr;
}

// Reads a memory row whole, swapped and divided; under the grid's lock.
bool read_row(const pe_vertical_grid& grid, int memory_row)
{
    float* row = grid.values + static_cast<std::size_t>(memory_row) * grid.columns;
    // skip_before covers the columns clipped off in the west as well as the format's own lead-in
    // bytes, so the read starts at the first kept value.
    const std::int64_t offset
        = grid.data_offset + pe_vertical_grid_file_row(grid, memory_row) * grid.row_length + grid.skip_before;
    if (!pe_grid_read_at(grid.file, offset, row, static_cast<std::size_t>(grid.columns) * 4))
        return false;
    // Swapping comes before dividing, since the arithmetic needs values in the machine's byte
    // order.
    if (grid.swap)
        pe_grid_swap_floats(row, static_cast<std::size_t>(grid.columns));
    if (grid.divisor != 1.0) {
        const auto divisor = static_cast<float>(grid.divisor);
        for (int i = 0; i < grid.columns; ++i)
            row[i] /= divisor;
    }
    return true;
}

// A memory row of a grid held in memory, read on its first use; null when
// the file could not give it.
const float* memory_row(const pe_vertical_grid& grid, int row)
{
    const float* values = grid.values + static_cast<std::size_t>(row) * grid.columns;
    // The acquire pairs with the release store below: a thread that sees 1 also sees the whole
    // row, and ready rows cost no lock.
    if (grid.row_ready[row].load(std::memory_order_acquire) != 0)
        return values;
    Pe_lock_guard hold(grid.lock);
    // Looked at again under the lock, because another thread may have filled the row while this
    // one waited. Relaxed is enough here, as the lock already orders the two.
    if (grid.row_ready[row].load(std::memory_order_relaxed) == 0) {
        // The flag stays 0 after a failed read, so the next use of the row tries again and nobody
        // takes a partly filled row for a whole one.
        if (!read_row(grid, row))
            return nullptr;
        grid.row_ready[row].store(1, std::memory_order_release);
    }
    return values;
}

// Places an extent on the grid and clips the grid to it. Its longitudes are
// placed as points are, within 180° of the grid's central longitude (on a
// 0°-360° grid -10° is 350°); an extent that then runs across the grid's
// seam keeps every column. Whole cells outside the extent are dropped, less
// two on each side, so every window a point inside it reads (up to 4 × 4,
// moved inside at the edges) is the one of the whole grid. The spline path
// (type 12) reads the global grid by its own steps and is not clipped. -2
// when the extent misses the grid, else 1.
int vertical_grid_files_clip_to_extent(pe_vertical_grid& grid, const double* extent)
{
    if (extent == nullptr)
        return 1;
    // extent holds west, south, east and north in its own unit, then a longitude offset in degrees
    // and the factor from that unit to radians. For an extent in degrees that factor is π / 180
    // and k is 1.
    const double k = extent[5] * vertical_grid_files_to_degrees;
    const double south = extent[1] * k;
    const double north = extent[3] * k;
    const double west_given = extent[0] * k - extent[4];
    const double east_given = extent[2] * k - extent[4];
    // An extent without width or height sets no limit, and the whole grid is kept.
    if (west_given == east_given || south == north)
        return 1;
    // Merely touching the grid's edge counts as missing it.
    if (south >= grid.north || north <= grid.south)
        return -2;
    const auto placed
        = [&grid](double lon) { return grid.central_longitude + std::remainder(lon - grid.central_longitude, 360.0); };
    // On a 0°-360° grid an extent from -10° to 10° is placed at 350 and 10. West is then no longer
    // below east, which is how an extent across the seam is recognised.
    const double west = placed(west_given);
    const double east = placed(east_given);
    // A full turn or more, or an extent across the seam, covers every column.
    const bool columns = east_given - west_given < 360.0 && west < east;
    if (columns && (west >= grid.east || east <= grid.west))
        return -2;
    // Comes after the tests for a miss, so a type 12 grid still reports -2 for an extent outside
    // it. The caller must have set interpolation by now.
    if (grid.interpolation == 12)
        return 1;
    const auto cells = [](double outside, double spacing) {
        // With a spacing of 0.25° and an extent starting 10.1° inside the grid, 40 whole cells lie
        // outside and 38 are dropped. The grid then starts at 9.5°, below the 9.75° where a 4 × 4
        // window around that point begins.
        const double whole = std::floor(outside / spacing) - 2.0;
        return whole > 0.0 ? static_cast<int>(whole) : 0;
    };
    if (columns) {
        const int drop_west = cells(west - grid.west, grid.column_spacing);
        const int drop_east = cells(grid.east - east, grid.column_spacing);
        // At least four columns must remain for a 4 × 4 window; otherwise the grid keeps its full
        // width. Rows follow the same rule on their own.
        if (drop_west + drop_east <= grid.columns - 4) {
            grid.columns -= drop_west + drop_east;
            // Each dropped column is 4 more bytes to skip, on top of what the format skips itself;
            // row_length still spans the file's whole row.
            grid.skip_before += 4 * static_cast<std::int64_t>(drop_west);
            grid.skip_after += 4 * static_cast<std::int64_t>(drop_east);
            grid.west += drop_west * grid.column_spacing;
            // Recomputed from the kept count, so that limits, spacing and count go on agreeing.
            grid.east = grid.west + (grid.columns - 1) * grid.column_spacing;
        }
    }
    const int drop_south = cells(south - grid.south, grid.row_spacing);
    const int drop_north = cells(grid.north - north, grid.row_spacing);
    if (drop_south + drop_north <= grid.rows - 4) {
        grid.rows -= drop_south + drop_north;
        // Counted from the south whatever the file's order; file_rows keeps the full count, which
        // pe_vertical_grid_file_row needs for files that start in the north.
        grid.first_row = drop_south;
        grid.south += drop_south * grid.row_spacing;
        grid.north = grid.south + (grid.rows - 1) * grid.row_spacing;
    }
    return 1;
}

// Gives 1 on success, -2 when the extent misses the grid and -1 for every other failure. The block
// is touched only on success. An interpolation of 0 means default_type.
int vertical_grid_files_load(const char* sub_folder, const char* extension, Header_reader header, int default_type,
    pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent)
{
    if (block == nullptr || dataset == nullptr || *dataset == '\0')
        return -1;
    // The braces zero every member, which the readers and the clean-up on failure both count on.
    auto* grid = new (std::nothrow) pe_vertical_grid {};
    if (grid == nullptr)
        return -1;
    grid->file = pe_data_file_open(grid->path, "vertical", sub_folder, dataset, extension, 0);
    // The order matters: a reader needs the open file, and plausible needs what the reader filled
    // in.
    if (grid->file == nullptr || !header(*grid) || !plausible(*grid)) {
        vertical_grid_files_free_grid(grid);
        return -1;
    }
    grid->interpolation = interpolation != 0 ? interpolation : default_type;
    // Must be taken before clipping changes rows.
    grid->file_rows = grid->rows;
    if (vertical_grid_files_clip_to_extent(*grid, extent) != 1) {
        vertical_grid_files_free_grid(grid);
        return -2;
    }
    if (flag == 1) {
        if (!prepare_rows(*grid)) {
            vertical_grid_files_free_grid(grid);
            return -1;
        }
    } else {
        // values stays null in this mode, and that is what sends window and node reads to the
        // file.
        grid->lock = pe_lock_new();
    }
    block->fourth = grid;
    return 1;
}

// The dataset's name is that of the parameter in slot 15; an empty slot counts as not available.
// No header is read here, so a load can still fail after a 1.
int available(pe_parameter* const* parameters, const char* sub_folder, const char* extension)
{
    const pe_parameter* dataset = parameters != nullptr ? parameters[15] : nullptr;
    return dataset != nullptr && pe_data_file_find(nullptr, "vertical", sub_folder, dataset->name, extension, 0) ? 1
                                                                                                                 : 0;
}

// The value as stored, then swapped and divided like the whole-grid read.
float finish(const pe_vertical_grid& grid, float value)
{
    if (grid.swap)
        pe_grid_swap_floats(&value, 1);
    return grid.divisor != 1.0 ? value / static_cast<float>(grid.divisor) : value;
}

} // namespace

std::int64_t pe_vertical_grid_file_row(const pe_vertical_grid& grid, int row)
{
    const std::int64_t kept = static_cast<std::int64_t>(grid.first_row) + row;
    // For a file of 721 rows starting in the north, clipped by 38 rows in the south, kept row 0 is
    // file row 720 - 38 = 682.
    return grid.row_order == 1 ? kept : grid.file_rows - 1 - kept;
}

// Only rows are held at the edge: with n = 4 and r two below the row count, the last row is used
// three times. Columns are not, so the caller must keep c + n within the column count. After a
// false, out may be partly filled.
bool pe_vertical_grid_window(const pe_vertical_grid& grid, int c, int r, int n, float* out)
{
    if (grid.values != nullptr) {
        for (int k = 0; k < n; ++k) {
            const float* row = memory_row(grid, r + k < grid.rows - 1 ? r + k : grid.rows - 1);
            if (row == nullptr)
                return false;
            std::memcpy(out + k * n, row + c, n * sizeof(float));
        }
        return true;
    }
    {
        // One lock spans all n reads of the shared file. Swapping and dividing work on out alone
        // and wait until it is released.
        Pe_lock_guard hold(grid.lock);
        for (int k = 0; k < n; ++k) {
            const int row = r + k < grid.rows - 1 ? r + k : grid.rows - 1;
            const std::int64_t offset
                = grid.data_offset + pe_vertical_grid_file_row(grid, row) * grid.row_length + grid.skip_before + 4 * c;
            if (!pe_grid_read_at(grid.file, offset, out + k * n, n * sizeof(float)))
                return false;
        }
    }
    for (int i = 0; i < n * n; ++i)
        out[i] = finish(grid, out[i]);
    return true;
}

// r counts from the south in both branches: memory row 0 is the southernmost, and in a file
// starting in the north that is the last row, rows - 1 - r.
bool pe_vertical_grid_node(const pe_vertical_grid& grid, int c, int r, float* out)
{
    if (grid.values != nullptr) {
        const float* row = memory_row(grid, r);
        if (row == nullptr)
            return false;
        *out = row[c];
        return true;
    }
    float value = 0.0f;
    {
        Pe_lock_guard hold(grid.lock);
        // Uses neither first_row nor skip_before, and the value is not divided below. That fits
        // EGM84 and EGM96 grids of type 12, which are not clipped, have no lead-in bytes and a
        // divisor of 1.
        const std::int64_t offset = grid.data_offset + (grid.rows - 1 - r) * grid.row_length + 4 * c;
        if (!pe_grid_read_at(grid.file, offset, &value, 4))
            return false;
    }
    if (grid.swap)
        pe_grid_swap_floats(&value, 1);
    *out = value;
    return true;
}

int pe_egm84_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent)
{
    return vertical_grid_files_load("egm", "grd", egm84_header, 2, block, dataset, interpolation, flag, extent);
}

// Differs from pe_egm84_load only in its default type. With 12 the grid is not clipped, unless the
// caller asks for another type.
int pe_egm84_spline_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent)
{
    return vertical_grid_files_load("egm", "grd", egm84_header, 12, block, dataset, interpolation, flag, extent);
}

int pe_egm96_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent)
{
    return vertical_grid_files_load("egm", "grd", egm96_header, 2, block, dataset, interpolation, flag, extent);
}

int pe_egm96_spline_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent)
{
    return vertical_grid_files_load("egm", "grd", egm96_header, 12, block, dataset, interpolation, flag, extent);
}

int pe_geoid_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent)
{
    return vertical_grid_files_load("geoid", "bin", geoid_header, 2, block, dataset, interpolation, flag, extent);
}

int pe_vertcon_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent)
{
    return vertical_grid_files_load("vertcon", "", vertcon_header, 2, block, dataset, interpolation, flag, extent);
}

int pe_vtgridfile_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent)
{
    return vertical_grid_files_load(
        "vtgridfiles", "vtd", vtgridfile_header, 2, block, dataset, interpolation, flag, extent);
}

// Closes the file and frees the rows, so no thread may still be reading the grid. Clearing fourth
// makes a second unload do nothing.
void pe_vertical_grid_unload(pe_coef_block* block)
{
    if (block == nullptr)
        return;
    vertical_grid_files_free_grid(static_cast<pe_vertical_grid*>(block->fourth));
    block->fourth = nullptr;
}

// The EGM84 and EGM96 loaders use the same folder and extension, so a 1 does not tell which of the
// two formats the file has.
int pe_egm_available(pe_parameter* const* parameters)
{
    return available(parameters, "egm", "grd");
}

int pe_geoid_available(pe_parameter* const* parameters)
{
    return available(parameters, "geoid", "bin");
}

int pe_vertcon_available(pe_parameter* const* parameters)
{
    return available(parameters, "vertcon", "");
}

int pe_vtgridfile_available(pe_parameter* const* parameters)
{
    return available(parameters, "vtgridfiles", "vtd");
}
