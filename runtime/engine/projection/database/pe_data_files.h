#pragma once

#include <cstdio>

// The data home (PEDATAHOME) and the data files under it: the one look-up
// for every file the engine reads from there, grids included.

// Room for a data-file path, its terminating NUL included.
constexpr int PE_DATA_PATH_SIZE = 256;

// Marks the home as set; keeps the path when it is not empty and shorter
// than 256 bytes, else the home is empty.
void pe_set_data_home(const char* path);
// The home (read from PEDATAHOME on first use when not set); "" for none.
const char* pe_data_home(char* buffer);
// The path of an existing file under home/folder1/folder2 into path_out
// (PE_DATA_PATH_SIZE bytes, or null): a leading "dataset_" of the name is
// dropped (any case, "-" for "_"), the extension added unless the name has
// it, folders of the name moved to the path; mode 0 takes the name exactly,
// mode 1 the first file of that folder matching it in any case, "*" and "?"
// as wildcards. 1 found, else 0. Names that would leave the data home ("..",
// absolute paths, drives), an empty name and paths that would not fit are
// never found: a path is never cut short, which could name another file.
int pe_data_file_find(
    char* path_out, const char* folder1, const char* folder2, const char* file_name, const char* extension, int mode);
// The found file opened for binary reading, or null.
std::FILE* pe_data_file_open(
    char* path_out, const char* folder1, const char* folder2, const char* file_name, const char* extension, int mode);
