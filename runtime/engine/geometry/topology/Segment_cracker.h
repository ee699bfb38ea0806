#pragma once

#include "geometry/index/Treap.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/topology/Non_simple_result.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Sweep_comparator;

// Splits the segments of a shape where they cross or touch within a
// tolerance, so that afterwards segments meet only at shared vertices, and
// tests whether any pair still does. Points and multipoints take part: a
// segment passing near a point is split halfway between the point and its
// foot. Shapes without paths are left alone.
class Segment_cracker
{
public:
    // True when a segment was split or a vertex moved. Below 15 points every
    // pair is tried; from 15 a plane sweep finds the pairs.
    static bool crack(Edit_shape& shape, Progress_tracker* progress, double tolerance);
    // True when two segments cross or touch other than at a shared vertex
    // (with allow_coincident false, also when two are identical); the first
    // such pair goes to the result when one is given. Sweeps upward, then
    // with x and y swapped; the coordinates come back bit for bit.
    static bool test_non_simple(bool allow_coincident, Edit_shape& shape, Non_simple_result* result,
        Progress_tracker* progress, double tolerance);

private:
    Segment_cracker(Edit_shape& shape, Progress_tracker* progress, double tolerance, bool allow_coincident);

    bool crack_brute_force();
    bool sweep_test();
    // Whether the comparator met a pair; copies the pair when it did.
    bool take_intersection();

    Edit_shape& shape_;
    Shared_callback_ref progress_;
    Non_simple_result non_simple_result_;
    double tolerance_;
    bool allow_coincident_;
    Treap sweep_structure_;
    std::shared_ptr<Sweep_comparator> sweep_comparator_;
};

} // namespace Vexa_runtimecore::Geometry
