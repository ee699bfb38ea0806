#pragma once

#include "geometry/errors/geometry_errors.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// The distances of a buffer cursor taken in turn: the n-th geometry gets the
// n-th distance and, once the list is used up, every further one the last.
class Buffer_distances
{
public:
    // An empty list throws Invalid_argument: there would be no distance for
    // the first geometry.
    explicit Buffer_distances(std::vector<double> distances)
        : distances_(std::move(distances))
    {
        if (distances_.empty())
            throw_invalid_argument();
    }

    double next()
    {
        if (index_ + 1 < distances_.size())
            ++index_;
        return distances_[index_];
    }

private:
    std::vector<double> distances_;
    std::size_t index_ = static_cast<std::size_t>(-1);
};

} // namespace Vexa_runtimecore::Geometry
