#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_path_impl.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry::Testing {

// A polyline or polygon of the given paths, vertex by vertex as given: no
// orientation or closing vertex is changed, so tests can hand the checks
// exactly the rings they mean.
template <typename T>
std::shared_ptr<T> multi_path_of(const std::vector<std::vector<Point_2D>>& paths)
{
    auto g = std::make_shared<T>();
    auto& impl = static_cast<Multi_path_impl&>(*g->get_impl());
    for (const auto& path : paths)
        impl.insert_path(-1, path.data(), 0, int(path.size()), true);
    return g;
}

} // namespace Vexa_runtimecore::Geometry::Testing
