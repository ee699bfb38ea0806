#pragma once

#include "geometry/topology/Edit_shape.h"

namespace Vexa_runtimecore::Geometry {

// Swaps x and y of a whole shape for a sweep in the other direction, and
// swaps them back however the scope is left: a curve refused deep in a
// sweep, a progress callback that throws or an exhausted allocation must not
// hand the caller a mirrored shape.
class Xy_swap_scope
{
public:
    explicit Xy_swap_scope(Edit_shape& shape)
        : shape_(&shape)
    {
        shape.swap_xy();
    }
    ~Xy_swap_scope() { restore(); }
    Xy_swap_scope(const Xy_swap_scope&) = delete;
    Xy_swap_scope& operator=(const Xy_swap_scope&) = delete;

    // Swaps back now; the scope's end then does nothing.
    void restore() noexcept
    {
        if (shape_)
            shape_->swap_xy();
        shape_ = nullptr;
    }

private:
    Edit_shape* shape_;
};

} // namespace Vexa_runtimecore::Geometry
