#include "projection/database/pe_data_files.h"
#include "projection/database/pe_lock_guard.h"
#include "projection/grids/pe_grid_handle.h"
#include "projection/grids/pe_grid_io.h"
#include "projection/grids/pe_grid_pair.h"
#include "projection/lists/pe_method_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_parameter.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

// HARN and NADCON: latitude and longitude shifts (arc-seconds) interpolated
// in a pair of grids ("las" and "los"), read whole into memory or node by
// node from the open files under the grid's lock.

namespace {

constexpr double to_degrees = 57.29577951308232;
constexpr double to_radians = 0.017453292519943295;
constexpr double tiny = 3.552713678800501e-15; // 2^-48
// A reverse whose last correction is larger has not found its point.
constexpr double converged = 1e-9;

struct Harn_grid
{
    std::FILE* las = nullptr;
    std::FILE* los = nullptr;
    float* lat_shifts = nullptr; // NR × NC, rows from the south
    float* lon_shifts = nullptr;
    pe_lock* lock = nullptr;
    char las_path[PE_DATA_PATH_SIZE] = "";
    char los_path[PE_DATA_PATH_SIZE] = "";
    int nc = 0; // columns and rows kept (an extent may clip the file's)
    int nr = 0;
    int nz = 0;
    int column_offset = 0; // the file's columns and rows west and south of those kept
    int row_offset = 0;
    std::int64_t record_length = 0;
    bool swap = false;
    double xmin = 0, xmax = 0, dx = 0, ymin = 0, ymax = 0, dy = 0, angle = 0;
};

void free_grid(Harn_grid* grid)
{
    if (grid == nullptr)
        return;
    if (grid->las != nullptr)
        std::fclose(grid->las);
    if (grid->los != nullptr)
        std::fclose(grid->los);
    pe_lock_free(grid->lock);
    std::free(grid->lat_shifts);
    std::free(grid->lon_shifts);
    delete grid;
}

// The header of the "las" file; every count and spacing is checked against
// the lengths of both files before anything is sized from them.
bool read_header(Harn_grid& grid)
{
    unsigned char header[96];
    if (!pe_grid_read_at(grid.las, 0, header, sizeof header))
        return false;
    const std::int32_t raw_nc = pe_grid_int32(header + 64, false);
    grid.swap = raw_nc >= 100000 || raw_nc <= -100000;
    grid.nc = pe_grid_int32(header + 64, grid.swap);
    grid.nr = pe_grid_int32(header + 68, grid.swap);
    grid.nz = pe_grid_int32(header + 72, grid.swap);
    grid.xmin = pe_grid_float(header + 76, grid.swap);
    grid.dx = pe_grid_float(header + 80, grid.swap);
    grid.ymin = pe_grid_float(header + 84, grid.swap);
    grid.dy = pe_grid_float(header + 88, grid.swap);
    grid.angle = pe_grid_float(header + 92, grid.swap);
    if (grid.nc < 2 || grid.nr < 2 || grid.nz < 0 || grid.nc > (1 << 24) || grid.nz > (1 << 24) || !(grid.dx > 0.0)
        || !(grid.dy > 0.0) || !std::isfinite(grid.xmin) || !std::isfinite(grid.ymin))
        return false;
    grid.record_length = (static_cast<std::int64_t>(grid.nc) + grid.nz) * 4;
    // The header must fit its record, and every row must be in both files.
    const std::int64_t needed = (static_cast<std::int64_t>(grid.nr) + 1) * grid.record_length;
    if (grid.record_length < 96 || pe_grid_file_length(grid.las) < needed || pe_grid_file_length(grid.los) < needed)
        return false;
    // Points east of 140°E are looked up a turn west; a grid written with
    // its limits east of 140°E is placed the same way, or none would reach it.
    if (grid.xmin > 140.0)
        grid.xmin -= 360.0;
    grid.xmax = (grid.nc - 1) * grid.dx + grid.xmin;
    grid.ymax = (grid.nr - 1) * grid.dy + grid.ymin;
    return true;
}

bool read_all(Harn_grid& grid, std::FILE* file, float*& values)
{
    const std::size_t count = static_cast<std::size_t>(grid.nc) * static_cast<std::size_t>(grid.nr);
    values = static_cast<float*>(std::malloc(count * sizeof(float)));
    if (values == nullptr)
        return false;
    for (int r = 0; r < grid.nr; ++r) {
        const std::int64_t offset = (static_cast<std::int64_t>(r) + grid.row_offset + 1) * grid.record_length
            + (static_cast<std::int64_t>(grid.nz) + grid.column_offset) * 4;
        if (!pe_grid_read_at(file, offset, values + static_cast<std::size_t>(r) * grid.nc, grid.nc * sizeof(float)))
            return false;
    }
    if (grid.swap)
        pe_grid_swap_floats(values, count);
    return true;
}

// Clips the grid to an extent {west, south, east, north, longitude offset in
// degrees, angular factor}: whole cells outside it are dropped on each side,
// so every point inside keeps its cell and its shifts. The extent is placed
// as points are (east of 140°E a turn west, the south beyond -164° mirrored
// north); a side split by those rules is not clipped. -2 when the extent
// misses the grid, else 1.
int clip_to_extent(Harn_grid& grid, const double* extent)
{
    if (extent == nullptr)
        return 1;
    const double k = extent[5] * to_degrees;
    double west = extent[0] * k + extent[4];
    double south = extent[1] * k;
    double east = extent[2] * k + extent[4];
    double north = extent[3] * k;
    if (pe_near_equal(west, east) || pe_near_equal(south, north))
        return 1;
    if (west > 140.0)
        west -= 360.0;
    if (east > 140.0)
        east -= 360.0;
    // An extent across 140°E wraps round the grid's seam.
    const bool columns = west < east;
    bool rows = true;
    if (columns && east < -164.0 && north <= 0.0) {
        const double mirrored_south = -north;
        north = -south;
        south = mirrored_south;
    } else if (south < 0.0 && (west < -164.0 || !columns)) {
        rows = false;
    }
    if ((columns && (west >= grid.xmax || east <= grid.xmin)) || (rows && (south >= grid.ymax || north <= grid.ymin)))
        return -2;
    if (columns) {
        const int drop_west = west > grid.xmin ? static_cast<int>(std::floor((west - grid.xmin) / grid.dx)) : 0;
        const int drop_east = east < grid.xmax ? static_cast<int>(std::floor((grid.xmax - east) / grid.dx)) : 0;
        if (drop_west + drop_east > grid.nc - 2)
            return 1; // rounding at a node: keep the whole grid
        grid.column_offset += drop_west;
        grid.nc -= drop_west + drop_east;
        grid.xmin += drop_west * grid.dx;
        grid.xmax = (grid.nc - 1) * grid.dx + grid.xmin;
    }
    if (rows) {
        const int drop_south = south > grid.ymin ? static_cast<int>(std::floor((south - grid.ymin) / grid.dy)) : 0;
        const int drop_north = north < grid.ymax ? static_cast<int>(std::floor((grid.ymax - north) / grid.dy)) : 0;
        if (drop_south + drop_north > grid.nr - 2)
            return 1;
        grid.row_offset += drop_south;
        grid.nr -= drop_south + drop_north;
        grid.ymin += drop_south * grid.dy;
        grid.ymax = (grid.nr - 1) * grid.dy + grid.ymin;
    }
    return 1;
}

int load(const char* folders, pe_coef_block* block, const char* dataset, int flag, const double* extent)
{
    if (block == nullptr || dataset == nullptr || *dataset == '\0')
        return -1;
    auto* grid = new (std::nothrow) Harn_grid;
    if (grid == nullptr)
        return -1;
    if (pe_grid_pair_open(folders, dataset, &grid->las, &grid->los, grid->las_path, grid->los_path) == 0
        || !read_header(*grid)) {
        free_grid(grid);
        return -1;
    }
    if (clip_to_extent(*grid, extent) != 1) {
        free_grid(grid);
        return -2;
    }
    if (flag == 1) {
        if (!read_all(*grid, grid->las, grid->lat_shifts) || !read_all(*grid, grid->los, grid->lon_shifts)) {
            free_grid(grid);
            return -1;
        }
        std::fclose(grid->las);
        std::fclose(grid->los);
        grid->las = nullptr;
        grid->los = nullptr;
    } else {
        grid->lock = pe_lock_new();
    }
    block->fourth = grid;
    return 1;
}

// The four corners sw, se, nw, ne of cell (c, r) of one grid.
bool corners(const Harn_grid& grid, std::FILE* file, const float* values, int c, int r, double* out)
{
    if (values != nullptr) {
        const float* row = values + static_cast<std::size_t>(r) * grid.nc + c;
        out[0] = row[0];
        out[1] = row[1];
        out[2] = row[grid.nc];
        out[3] = row[grid.nc + 1];
        return true;
    }
    float nodes[4];
    {
        Pe_lock_guard hold(grid.lock);
        const std::int64_t offset = (static_cast<std::int64_t>(r) + grid.row_offset + 1) * grid.record_length
            + (static_cast<std::int64_t>(c) + grid.column_offset + grid.nz) * 4;
        if (!pe_grid_read_at(file, offset, nodes, 8)
            || !pe_grid_read_at(file, offset + grid.record_length, nodes + 2, 8))
            return false;
    }
    if (grid.swap)
        pe_grid_swap_floats(nodes, 4);
    for (int i = 0; i < 4; ++i)
        out[i] = nodes[i];
    return true;
}

// Both shifts (arc-seconds) at (lon, lat) in degrees; false when a node
// could not be read.
bool shifts_at(const Harn_grid& grid, double lon, double lat, double* lon_shift, double* lat_shift)
{
    const double cx = (lon - grid.xmin) / grid.dx;
    const double cy = (lat - grid.ymin) / grid.dy;
    const int i = cx < 0.0 ? -1 : static_cast<int>(cx);
    const int j = cy < 0.0 ? -1 : static_cast<int>(cy);
    const double fx = cx - i;
    const double fy = cy - j;
    const int column_flag = i < 0 ? -1 : i > grid.nc - 2 ? 1 : 0;
    const int row_flag = j < 0 ? -1 : j > grid.nr - 2 ? 1 : 0;
    const int c = i < 0 ? 0 : i > grid.nc - 2 ? grid.nc - 2 : i;
    const int r = j < 0 ? 0 : j > grid.nr - 2 ? grid.nr - 2 : j;
    double* results[2] = { lat_shift, lon_shift };
    std::FILE* files[2] = { grid.las, grid.los };
    const float* arrays[2] = { grid.lat_shifts, grid.lon_shifts };
    for (int g = 0; g < 2; ++g) {
        double v[4]; // sw, se, nw, ne
        if (!corners(grid, files[g], arrays[g], c, r, v))
            return false;
        // Beyond the edge the shift fades to nothing across one cell.
        if (column_flag == -1) {
            v[1] = v[0];
            v[3] = v[2];
            v[0] = v[2] = 0.0;
        } else if (column_flag == 1) {
            v[0] = v[1];
            v[2] = v[3];
            v[1] = v[3] = 0.0;
        }
        if (row_flag == -1) {
            v[2] = v[0];
            v[3] = v[1];
            v[0] = v[1] = 0.0;
        } else if (row_flag == 1) {
            v[0] = v[2];
            v[1] = v[3];
            v[2] = v[3] = 0.0;
        }
        *results[g] = v[0] + (v[1] - v[0]) * fx + (v[2] - v[0]) * fy + (v[3] - v[1] - v[2] + v[0]) * fx * fy;
    }
    return true;
}

// The point in the grid's degrees: west of 140°E taken as east of -220°, the
// south below -164° mirrored to the north (sign -1).
struct Position
{
    double lon;
    double lat;
    double sign;
};

Position position_of(const double* point)
{
    Position p { point[0] * to_degrees, point[1] * to_degrees, 1.0 };
    if (p.lon > 140.0)
        p.lon -= 360.0;
    if (p.lat < 0.0 && p.lon < -164.0) {
        p.sign = -1.0;
        p.lat = -p.lat;
    }
    return p;
}

bool inside(const Harn_grid& grid, double lon, double lat)
{
    return grid.xmin - grid.dx < lon && lon < grid.xmax + grid.dx && grid.ymin - grid.dy < lat
        && lat < grid.ymax + grid.dy;
}

void write(double* point, double lon, double lat, double sign)
{
    point[0] = pe_normalize_angle(lon * to_radians);
    point[1] = lat * to_radians * sign;
}

} // namespace

int pe_harn_load(pe_coef_block* block, const char* dataset, int flag, const double* extent)
{
    return load("harn,nadcon", block, dataset, flag, extent);
}

int pe_nadcon_load(pe_coef_block* block, const char* dataset, int flag, const double* extent)
{
    return load("nadcon,harn", block, dataset, flag, extent);
}

void pe_harn_nadcon_unload(pe_coef_block* block)
{
    if (block == nullptr)
        return;
    free_grid(static_cast<Harn_grid*>(block->fourth));
    block->fourth = nullptr;
}

// Linux tells cases apart: HARN takes its "harn" files only by their exact
// names, while NADCON's own folder is searched in any case.
int pe_harn_available(pe_parameter* const* parameters)
{
    const pe_parameter* dataset = parameters != nullptr ? parameters[15] : nullptr;
    if (dataset == nullptr)
        return 0;
    const char* name = dataset->name;
    return (pe_data_file_find(nullptr, "harn", nullptr, name, "los", 0)
               && pe_data_file_find(nullptr, "harn", nullptr, name, "las", 0))
            || (pe_data_file_find(nullptr, "nadcon", nullptr, name, "los", 1)
                && pe_data_file_find(nullptr, "nadcon", nullptr, name, "las", 1))
        ? 1
        : 0;
}

int pe_nadcon_available(pe_parameter* const* parameters)
{
    const pe_parameter* dataset = parameters != nullptr ? parameters[15] : nullptr;
    if (dataset == nullptr)
        return 0;
    const char* name = dataset->name;
    return (pe_data_file_find(nullptr, "nadcon", nullptr, name, "los", 1)
               && pe_data_file_find(nullptr, "nadcon", nullptr, name, "las", 1))
            || (pe_data_file_find(nullptr, "harn", nullptr, name, "los", 0)
                && pe_data_file_find(nullptr, "harn", nullptr, name, "las", 0))
        ? 1
        : 0;
}

int pe_harn_nadcon_forward(
    const pe_geogtran* transformation, const double*, const double*, const double*, int count, double* points, double*)
{
    const auto* grid = static_cast<const Harn_grid*>(pe_geogtran_grid(transformation));
    if (grid == nullptr || points == nullptr || count <= 0)
        return 0;
    int converted = 0;
    for (int k = 0; k < count; ++k) {
        double* point = points + 2 * k;
        const Position p = position_of(point);
        double lon_shift = 0.0;
        double lat_shift = 0.0;
        // A node that cannot be read leaves the point as it was.
        if (!inside(*grid, p.lon, p.lat) || !shifts_at(*grid, p.lon, p.lat, &lon_shift, &lat_shift))
            continue;
        write(point, p.lon - lon_shift / 3600.0, p.lat + lat_shift / 3600.0, p.sign);
        ++converted;
    }
    return converted;
}

int pe_harn_nadcon_inverse(
    const pe_geogtran* transformation, const double*, const double*, const double*, int count, double* points, double*)
{
    const auto* grid = static_cast<const Harn_grid*>(pe_geogtran_grid(transformation));
    if (grid == nullptr || points == nullptr || count <= 0)
        return 0;
    int converted = 0;
    for (int k = 0; k < count; ++k) {
        double* point = points + 2 * k;
        const Position target = position_of(point);
        if (!inside(*grid, target.lon, target.lat))
            continue;
        double lon = target.lon;
        double lat = target.lat;
        double x = std::numeric_limits<double>::infinity();
        double y = x;
        bool found = false;
        for (int n = 0; n <= 50; ++n) {
            double lon_shift = 0.0;
            double lat_shift = 0.0;
            if (!inside(*grid, lon, lat) || !shifts_at(*grid, lon, lat, &lon_shift, &lat_shift))
                break;
            x = lon - lon_shift / 3600.0 - target.lon;
            y = lat + lat_shift / 3600.0 - target.lat;
            if (std::fabs(x) <= tiny && std::fabs(y) <= tiny) {
                found = true;
                break;
            }
            if (n == 50) {
                // 2^-48 of a degree is below a double's step beyond 32°:
                // a last correction this small has found the point.
                found = std::fabs(x) <= converged && std::fabs(y) <= converged;
                break;
            }
            lon -= x;
            lat -= y;
        }
        if (!found)
            continue;
        write(point, lon, lat, target.sign);
        ++converted;
    }
    return converted;
}
