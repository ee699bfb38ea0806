#pragma once

namespace Vexa_runtimecore::Map_renderer {

// What changed in a sequence. Property changes: 1 visibility, 2 selection,
// 4 factor, 8 sort key, 16 pixel alignment, 64 flag 2, 128 rotation.
// Geometry changes, as bits: 1 vertex count, 2 index count, 4 vertex content,
// 8 index content.
using Change_kind = int;

inline constexpr Change_kind change_vertex_count = 1;
inline constexpr Change_kind change_index_count = 2;
inline constexpr Change_kind change_vertex_content = 4;
inline constexpr Change_kind change_index_content = 8;

inline constexpr Change_kind change_visibility = 1;
inline constexpr Change_kind change_selection = 2;
inline constexpr Change_kind change_factor = 4;
inline constexpr Change_kind change_sort_key = 8;
inline constexpr Change_kind change_pixel_alignment = 16;
inline constexpr Change_kind change_flag2 = 64;
inline constexpr Change_kind change_rotation = 128;

} // namespace Vexa_runtimecore::Map_renderer
