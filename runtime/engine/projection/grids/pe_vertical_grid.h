#pragma once

#include "projection/database/pe_data_files.h"
#include "projection/database/pe_lock.h"

#include <atomic>
#include <cstdint>
#include <cstdio>

// A loaded vertical grid (geoid undulations or height shifts), whatever its
// file format: in memory (row 0 the southernmost, west to east) or read from
// the open file under the lock. A grid held in memory reads each row on its
// first use (under the lock, marked ready once whole), so loading a large
// grid costs nothing until points reach it.
struct pe_vertical_grid
{
    std::FILE* file;
    pe_lock* lock;
    float* values;
    std::atomic<unsigned char>* row_ready; // with values: 1 once a row is read

    char path[PE_DATA_PATH_SIZE];
    char name[129];
    int columns; // columns and rows kept (an extent may clip the file's)
    int rows;
    int file_rows; // the file's rows, and those south of the kept ones
    int first_row;
    std::int64_t data_offset;
    std::int64_t row_length;
    bool swap;
    std::int64_t skip_before;
    std::int64_t skip_after;
    int row_order; // 1 the file's first row is the southernmost, 2 the northernmost
    int direction; // 1 the value is subtracted going forward, 2 added
    int interpolation; // 2, 3, 4 or 12
    double west, east, south, north;
    double column_spacing, row_spacing;
    double divisor;
    double central_longitude;
    double no_data;
};

// The file's row (counted from the file's start) of a kept row counted from
// the south.
std::int64_t pe_vertical_grid_file_row(const pe_vertical_grid& grid, int row);
// n × n values starting at column c and memory row r (rows held at the last
// one), row by row from the south; false when the file could not be read.
bool pe_vertical_grid_window(const pe_vertical_grid& grid, int c, int r, int n, float* out);
// One node of the file's own order (rows from the north), for the EGM96
// spline path.
bool pe_vertical_grid_node(const pe_vertical_grid& grid, int c, int r, float* out);
