#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// One coordinate system built into the projection engine.
struct Builtin_system_entry
{
    std::int32_t object_type = 0;
    std::int32_t code = 0;
    // UTF-8, at most builtin_text_capacity bytes.
    std::string text;
};

inline constexpr std::size_t builtin_text_capacity = 768;

// Object types walked: geographic and projected coordinate systems.
inline constexpr int builtin_geographic = 1;
inline constexpr int builtin_projected = 2;

// Adds to count the number of codes in the type's ranges.
void count_builtin_systems(int object_type, std::int64_t& count);

// Appends one entry per code of the type's ranges that the engine defines,
// with its name as the text.
void list_builtin_systems(int object_type, std::vector<Builtin_system_entry>& entries);

// Orders entries by code, ascending.
bool compare_builtin_codes(const Builtin_system_entry& a, const Builtin_system_entry& b);

} // namespace Vexa_runtimecore::Geodatabase
