#pragma once

#include <cstdio>

// A HARN or NADCON pair: the "las" and "los" files of one folder of the
// comma-separated list, tried in order (any case); a "las" without its
// "los" goes on to the next folder. The paths (PE_DATA_PATH_SIZE bytes) get
// the files found. 1 with both files open, else 0.
int pe_grid_pair_open(
    const char* folders, const char* dataset, std::FILE** las, std::FILE** los, char* las_path, char* los_path);
