#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Grid files written by the tests themselves, in their own binary layouts
// and in either byte order, below a scratch data home.

// The scratch data home (PEDATAHOME set to it before the first look-up of
// the process) and a folder below it, made when missing.
const std::string& grid_data_home();
std::string grid_folder(const std::string& relative);

// Bytes in the machine's order or swapped.
class Grid_bytes
{
public:
    explicit Grid_bytes(bool swapped)
        : swapped_(swapped)
    { }
    void int32(std::int32_t value);
    void float32(float value);
    void float64(double value);
    void text(const std::string& value, std::size_t size); // padded with blanks
    void zeros(std::size_t count);
    void write(const std::string& path) const;
    std::vector<unsigned char>& data() { return data_; }

private:
    void raw(const void* value, std::size_t size);
    bool swapped_;
    std::vector<unsigned char> data_;
};

// A HARN or NADCON pair: shifts (arc-seconds) by column and row. The header
// fills record 0, so NC + NZ is at least 24.
struct Harn_fixture
{
    int nc;
    int nr;
    int nz;
    float xmin, dx, ymin, dy;
    std::function<double(int c, int r)> las;
    std::function<double(int c, int r)> los;
};
void write_harn_pair(const std::string& folder, const std::string& name, const Harn_fixture& grid, bool swapped,
    const std::string& las_extension = "las", const std::string& los_extension = "los");

// One NTv2 sub-grid: limits in seconds, positive west; shifts (arc-seconds)
// by column from the east and row from the south.
struct Ntv2_subgrid_fixture
{
    std::string name;
    std::string parent;
    double south, north, east, west, lat_spacing, lon_spacing;
    std::function<double(int c, int r)> lat_shift;
    std::function<double(int c, int r)> lon_shift;
    int node_count = -1; // -1: rows × columns
};
void write_ntv2(const std::string& path, const std::vector<Ntv2_subgrid_fixture>& grids, bool swapped, bool padded,
    const std::string& unit = "SECONDS ", int overview_count = -1, bool regular_end = true);
