#pragma once

#include "projection/database/pe_data_files.h"
#include "projection/database/pe_lock.h"

#include <cstdint>
#include <cstdio>

// A loaded NTv2 file: its sub-grids as a tree, their shifts in memory
// (arc-seconds) or read from the open file under the lock. Limits are in
// degrees with longitudes positive east; columns count from the east, rows
// from the south.
struct pe_ntv2_subgrid
{
    char name[9];
    char parent_name[9];
    bool active;
    int parent; // indices into the sub-grid array, -1 for none
    int first_child;
    int next; // next sibling, or next top-level grid
    int children;
    int node_count;
    int rows;
    int columns;
    std::int64_t node_offset;
    float* shifts; // columns × rows pairs {longitude, latitude}, or null
    double south, north, west, east, lat_spacing, lon_spacing;
};

struct pe_ntv2_grid
{
    char path[PE_DATA_PATH_SIZE];
    std::FILE* file;
    int count;
    int top_count;
    bool padded;
    bool swap;
    bool irregular;
    double limit_factor; // file unit to degrees
    double shift_factor; // file unit to arc-seconds
    pe_ntv2_subgrid* grids;
    int first_top;
    pe_lock* lock;
    std::uint64_t cache_id; // the grid's blocks in the threads' caches (on disk)
};

// Both shift components (longitude, latitude) at a node, its indices held
// inside the sub-grid; false when the file could not be read.
bool pe_ntv2_node(const pe_ntv2_grid& grid, const pe_ntv2_subgrid& sub, int column, int row, double* values);
