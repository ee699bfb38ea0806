#pragma once

#include <cstdio>

// Where the grid methods find their files: below the data home (PEDATAHOME,
// read once), in the method's folder and sub-folder, named by the dataset
// text. Paths hold at most 256 bytes; a path that would not fit is not
// found (never cut short, which could name another file).

constexpr int PE_GRID_PATH_SIZE = 256;

// The path of an existing file into path_out (PE_GRID_PATH_SIZE bytes, or
// null): a leading "Dataset_" of the text dropped (any case, "-" for "_"),
// the extension added unless the name has it (none for an empty one),
// folders of the name moved into the path; mode 0 takes the name exactly,
// mode 1 the first file of the folder that matches it in any case. Names
// that would leave the data home are never found. 1 found, else 0.
int pe_grid_file_find(
    char* path_out, const char* folder, const char* sub_folder, const char* dataset, const char* extension, int mode);
// The found file opened for binary reading, or null.
std::FILE* pe_grid_file_open(
    char* path_out, const char* folder, const char* sub_folder, const char* dataset, const char* extension, int mode);

// A HARN or NADCON pair: the "las" and "los" files of one folder of the
// comma-separated list, tried in order (any case); a "las" without its
// "los" goes on to the next folder. 1 with both files open, else 0.
int pe_grid_pair_open(
    const char* folders, const char* dataset, std::FILE** las, std::FILE** los, char* las_path, char* los_path);
