#include "geometry/output_size_limits.h"

#include <cmath>

namespace VexaRuntimeQt {

bool exceeds_vertex_limit(double length, double max_segment_length)
{
    if (std::isnan(max_segment_length) || std::isnan(length))
        return false;
    // An infinite length cut into finite pieces never ends.
    return std::isinf(length) ? !std::isinf(max_segment_length) : length / max_segment_length > max_output_vertices;
}

QString too_many_vertices_message()
{
    return QStringLiteral("The result would have more than %1 vertices.").arg(qint64(max_output_vertices));
}

} // namespace VexaRuntimeQt
