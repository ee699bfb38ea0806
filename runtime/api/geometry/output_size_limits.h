#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The most vertices a densification or a geodesic construction may make.
// Past it the operation refuses before the engine allocates anything: a tiny
// segment length against a long geometry would otherwise ask for billions of
// vertices.
inline constexpr double max_output_vertices = 4194304.0;

// Whether cutting `length` into pieces of at most max_segment_length makes
// more than max_output_vertices of them (a NaN length of piece cuts nothing).
bool exceeds_vertex_limit(double length, double max_segment_length);
// The refusal of such an output.
QString too_many_vertices_message();

} // namespace VexaRuntimeQt
