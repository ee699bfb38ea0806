#pragma once

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace Vexa_runtimecore::Geometry::Testing {

// A path, ring or point set written out as x, y pairs in a test.
using Coordinate_list = std::initializer_list<std::pair<double, double>>;

// A polyline or polygon of straight segments, one path per list.
template <typename Multipath>
std::unique_ptr<Multipath> make(std::initializer_list<Coordinate_list> paths)
{
    auto made = std::make_unique<Multipath>();
    for (const Coordinate_list& path : paths) {
        bool first = true;
        for (const auto& [x, y] : path) {
            if (first)
                made->start_path(x, y);
            else
                made->line_to(x, y);
            first = false;
        }
    }
    return made;
}

inline std::unique_ptr<Multi_point> make_multi_point(Coordinate_list points)
{
    auto made = std::make_unique<Multi_point>();
    for (const auto& [x, y] : points)
        made->add(Point(x, y));
    return made;
}

} // namespace Vexa_runtimecore::Geometry::Testing
