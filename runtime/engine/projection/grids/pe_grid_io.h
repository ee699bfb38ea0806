#pragma once

#include <cstdint>
#include <cstdio>

// Small binary reading helpers of the grid files: sizes, positioned reads and
// byte order. Offsets are 64-bit; every read reports whether it was whole.

// The file's length in bytes, or -1.
std::int64_t pe_grid_file_length(std::FILE* file);
// Reads size bytes at the offset without moving the stream's position; true
// when all were read.
bool pe_grid_read_at(std::FILE* file, std::int64_t offset, void* buffer, std::size_t size);
// Reads size bytes at the current position; true when all were read.
bool pe_grid_read(std::FILE* file, void* buffer, std::size_t size);

std::uint32_t pe_grid_swap32(std::uint32_t word);
std::uint64_t pe_grid_swap64(std::uint64_t word);
// A 32-bit integer, float or 64-bit double taken from bytes, swapped when asked.
std::int32_t pe_grid_int32(const unsigned char* bytes, bool swap);
float pe_grid_float(const unsigned char* bytes, bool swap);
double pe_grid_double(const unsigned char* bytes, bool swap);
// Swaps count 32-bit words in place.
void pe_grid_swap_floats(float* values, std::size_t count);
