/*
 * Builds grid files in memory, field by field in the order their layout stores them, and writes
 * each to disk in one go. Numbers pass through a single function that reverses their bytes when
 * the swapped order is asked for, while text and zero fill go in unchanged. Node values come from
 * the fixtures' functions of column and row. Folders should be obtained through the functions
 * here, since the first call also points PEDATAHOME at the scratch home.
 */
#include "grid_fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

// Set up once per process. The folder name is fixed, so files from an earlier run may still be
// there.
const std::string& grid_data_home()
{
    static const std::string home = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string path = std::string(tmp != nullptr ? tmp : "/tmp") + "/pedatahome";
        std::filesystem::create_directories(path);
        setenv("PEDATAHOME", path.c_str(), 1);
        return path;
    }();
    return home;
}

std::string grid_folder(const std::string& relative)
{
    const std::string path = grid_data_home() + "/" + relative;
    std::filesystem::create_directories(path);
    return path;
}

// The buffer holds eight bytes, the largest size passed in. Swapping is relative to the machine:
// on a little-endian one, 11 as an int32 goes from 0B 00 00 00 to 00 00 00 0B.
void Grid_bytes::raw(const void* value, std::size_t size)
{
    unsigned char bytes[8];
    std::memcpy(bytes, value, size);
    if (swapped_)
        std::reverse(bytes, bytes + size);
    data_.insert(data_.end(), bytes, bytes + size);
}

void Grid_bytes::int32(std::int32_t value)
{
    raw(&value, 4);
}

void Grid_bytes::float32(float value)
{
    raw(&value, 4);
}

void Grid_bytes::float64(double value)
{
    raw(&value, 8);
}

// Longer text is cut to size, so a field always takes exactly size bytes and what follows keeps
// its offset.
void Grid_bytes::text(const std::string& value, std::size_t size)
{
    std::string padded = value.substr(0, size);
    padded.resize(size, ' ');
    data_.insert(data_.end(), padded.begin(), padded.end());
}

void Grid_bytes::zeros(std::size_t count)
{
    data_.insert(data_.end(), count, 0);
}

void Grid_bytes::write(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data_.data()), static_cast<std::streamsize>(data_.size()));
}

void write_harn_pair(const std::string& folder, const std::string& name, const Harn_fixture& grid, bool swapped,
    const std::string& las_extension, const std::string& los_extension)
{
    // The first pass writes the latitude shifts and the second the longitude shifts, under
    // identical headers.
    for (int file = 0; file < 2; ++file) {
        Grid_bytes bytes(swapped);
        bytes.text("NADCON EXTRACTED REGION", 56);
        bytes.text("NADGRD", 8);
        bytes.int32(grid.nc);
        bytes.int32(grid.nr);
        bytes.int32(grid.nz);
        bytes.float32(grid.xmin);
        bytes.float32(grid.dx);
        bytes.float32(grid.ymin);
        bytes.float32(grid.dy);
        bytes.float32(0.0f);
        const std::size_t record = static_cast<std::size_t>(grid.nc + grid.nz) * 4;
        // The header above takes 56 + 8 + 3 * 4 + 5 * 4 = 96 bytes and is filled up to one record.
        // With nc + nz = 30 a record is 120 bytes, so 24 zeros follow; with 24 none do.
        bytes.zeros(record > 96 ? record - 96 : 0);
        for (int r = 0; r < grid.nr; ++r) {
            for (int z = 0; z < grid.nz; ++z)
                bytes.int32(0);
            for (int c = 0; c < grid.nc; ++c)
                bytes.float32(static_cast<float>(file == 0 ? grid.las(c, r) : grid.los(c, r)));
        }
        bytes.write(folder + "/" + name + "." + (file == 0 ? las_extension : los_extension));
    }
}

namespace {

// Padding brings the 12 bytes of label and integer to 16, the size of the text and real entries.
void ntv2_integer(Grid_bytes& bytes, const std::string& label, std::int32_t value, bool padded)
{
    bytes.text(label, 8);
    bytes.int32(value);
    if (padded)
        bytes.zeros(4);
}

void ntv2_text(Grid_bytes& bytes, const std::string& label, const std::string& value)
{
    bytes.text(label, 8);
    bytes.text(value, 8);
}

void ntv2_real(Grid_bytes& bytes, const std::string& label, double value)
{
    bytes.text(label, 8);
    bytes.float64(value);
}

} // namespace

void write_ntv2(const std::string& path, const std::vector<Ntv2_subgrid_fixture>& grids, bool swapped, bool padded,
    const std::string& unit, int overview_count, bool regular_end)
{
    Grid_bytes bytes(swapped);
    ntv2_integer(bytes, "NUM_OREC", 11, padded);
    ntv2_integer(bytes, "NUM_SREC", 11, padded);
    // A count of zero or more is written as given, even where it differs from the sub-grids that
    // follow.
    ntv2_integer(bytes, "NUM_FILE", overview_count >= 0 ? overview_count : static_cast<int>(grids.size()), padded);
    ntv2_text(bytes, "GS_TYPE", unit);
    ntv2_text(bytes, "VERSION", "NTv2.0");
    ntv2_text(bytes, "SYSTEM_F", "NAD27");
    ntv2_text(bytes, "SYSTEM_T", "NAD83");
    ntv2_real(bytes, "MAJOR_F", 6378206.4);
    ntv2_real(bytes, "MINOR_F", 6356583.8);
    ntv2_real(bytes, "MAJOR_T", 6378137.0);
    ntv2_real(bytes, "MINOR_T", 6356752.314);
    for (const Ntv2_subgrid_fixture& g : grids) {
        // Adding 0.5 rounds the quotient before the cut to int: limits 0 and 3600 at spacing 600
        // give 6 intervals, so 7 rows. A spacing of zero gives one row instead of a division by
        // zero.
        const int rows = g.lat_spacing > 0.0 ? static_cast<int>((g.north - g.south) / g.lat_spacing + 0.5) + 1 : 1;
        const int columns = g.lon_spacing > 0.0 ? static_cast<int>((g.west - g.east) / g.lon_spacing + 0.5) + 1 : 1;
        ntv2_text(bytes, "SUB_NAME", g.name);
        ntv2_text(bytes, "PARENT", g.parent);
        ntv2_text(bytes, "CREATED", "20260101");
        ntv2_text(bytes, "UPDATED", "20260101");
        ntv2_real(bytes, "S_LAT", g.south);
        ntv2_real(bytes, "N_LAT", g.north);
        ntv2_real(bytes, "E_LONG", g.east);
        ntv2_real(bytes, "W_LONG", g.west);
        ntv2_real(bytes, "LAT_INC", g.lat_spacing);
        ntv2_real(bytes, "LONG_INC", g.lon_spacing);
        // A given node_count changes only this header entry; rows * columns nodes are still
        // written.
        ntv2_integer(bytes, "GS_COUNT", g.node_count >= 0 ? g.node_count : rows * columns, padded);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                bytes.float32(static_cast<float>(g.lat_shift(c, r)));
                bytes.float32(static_cast<float>(g.lon_shift(c, r)));
                bytes.float32(0.0f);
                bytes.float32(0.0f);
            }
    }
    // With regular_end false the closing record keeps its 16 bytes but carries another label.
    bytes.text(regular_end ? "END" : "FIN", 8);
    bytes.zeros(8);
    bytes.write(path);
}
