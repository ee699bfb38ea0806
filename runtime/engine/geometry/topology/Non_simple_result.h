#pragma once

namespace Vexa_runtimecore::Geometry {

// What a simplicity test found: the defect's code (0 when simple) and up to
// two vertices involved in it (-1 when none).
struct Non_simple_result
{
    int reason = 0;
    int vertex_index1 = -1;
    int vertex_index2 = -1;
};

} // namespace Vexa_runtimecore::Geometry
