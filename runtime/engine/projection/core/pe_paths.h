#pragma once

// Paths of data files: UTF-8 texts that accept "/" and "\" as separators
// and are joined with "/".

const char* pe_path_file_name(const char* path);
const char16_t* pe_wpath_file_name(const char16_t* path);
// The path without its last part ("." when it has none), at most room - 1 bytes.
char* pe_path_dir(char* dst, const char* path, int room);
// The text after the last "." of the file name, or null.
const char* pe_path_extension(const char* path);
// Appends "." and the extension unless the path already has it; path holds
// room bytes.
char* pe_path_add_extension(char* path, const char* extension, int room);
// Appends a separator (unless dst is empty or ends with one) and the part.
char* pe_path_join(char* dst, const char* part, int room);
char16_t* pe_wpath_join(char16_t* dst, const char16_t* part, int room);
int pe_path_is_dir(const char* path);
int pe_path_is_file(const char* path);
// 0 done, -1 failed.
int pe_create_directory(const char* path);
// Calls the callback with (context, full path) for every file matching the
// pattern, walking matching folders when recurse is set; stops at and gives
// the first non-zero result.
int pe_dir_walk(const char16_t* folder, const char* pattern, void* context, int recurse,
    int (*callback)(void* context, const char* path));
// The first matching file's name (UTF-8) into name_out (256 bytes); 1 found.
int pe_dir_find_file(const char16_t* folder, const char* pattern, char* name_out);
