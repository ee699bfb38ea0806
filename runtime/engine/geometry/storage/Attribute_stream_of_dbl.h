#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/storage/Attribute_stream_typed.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// Doubles: positions (x, y interleaved), z, m, and the multipath layer's
// lengths and areas.
class Attribute_stream_of_dbl final : public Attribute_stream_typed<double, Attribute_stream_of_dbl>
{
public:
    // count elements, not initialised; a negative count throws Invalid_argument.
    explicit Attribute_stream_of_dbl(int count = 0);
    Attribute_stream_of_dbl(int count, double value);
    Attribute_stream_of_dbl(const Attribute_stream_of_dbl& other);
    // The first min(max_size, size) elements of other.
    Attribute_stream_of_dbl(const Attribute_stream_of_dbl& other, int max_size);

    // Copy count elements between the stream and a contiguous buffer: start or
    // count negative, or a run beyond the stream, throws Invalid_argument.
    void read_range_to_buffer(int start, int count, double* out) const;
    void write_range_from_buffer(int start, int count, const double* in);
    // The elements [start, start + count) as one run of memory, for a reader
    // that fills them in place rather than through a buffer of its own; null
    // where they cross a block boundary. Checked as write_range_from_buffer
    // checks; count at least 1.
    double* contiguous_range(int start, int count);
    // Room for 2 count elements at start (valid-size rule), then the x, y of
    // points[src_start, src_start + count), in reverse order unless forward.
    void insert_xy_pairs(int start, const Point_2D* points, int src_start, int count, bool forward, int valid_size);
    // Maps count (x, y) pairs from element start in place; an odd start or a
    // run beyond the stream throws Invalid_argument.
    void apply_transformation(const Transformation_2D& transformation, int start, int count);
};

} // namespace Vexa_runtimecore::Geometry
