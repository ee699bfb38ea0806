#pragma once

#include "geometry/containers/Block_array.h"

namespace Vexa_runtimecore::Geometry {

// Walks consecutive x, y pairs of a position array a block at a time: within
// a block they lie side by side, so only a block's first pair goes through
// the array's index arithmetic. Blocks hold an even number of values.
class Xy_run_reader
{
public:
    Xy_run_reader(const Block_array<double>& xy, int first_vertex)
        : xy_(xy)
        , next_(2 * first_vertex)
    { }

    // The next vertex's x, y.
    const double* next()
    {
        if (left_ == 0) {
            run_ = &xy_[next_];
            left_ = (xy_.block_size() - (next_ & xy_.mask())) / 2;
        }
        --left_;
        next_ += 2;
        const double* xy = run_;
        run_ += 2;
        return xy;
    }

private:
    const Block_array<double>& xy_;
    const double* run_ = nullptr;
    int next_;
    int left_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
