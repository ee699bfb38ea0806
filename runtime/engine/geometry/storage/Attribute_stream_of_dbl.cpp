#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

Attribute_stream_of_dbl::Attribute_stream_of_dbl(int count)
    : Attribute_stream_typed(count)
{ }

Attribute_stream_of_dbl::Attribute_stream_of_dbl(int count, double value)
    : Attribute_stream_typed(count, value)
{ }

Attribute_stream_of_dbl::Attribute_stream_of_dbl(const Attribute_stream_of_dbl& other)
    : Attribute_stream_typed(other)
{ }

Attribute_stream_of_dbl::Attribute_stream_of_dbl(const Attribute_stream_of_dbl& other, int max_size)
    : Attribute_stream_typed(other, max_size)
{ }

void Attribute_stream_of_dbl::read_range_to_buffer(int start, int count, double* out) const
{
    if (start < 0 || count < 0 || get_size() - start < count)
        throw_invalid_argument();
    if (count > 0)
        impl().array().read_range(start, out, count);
}

void Attribute_stream_of_dbl::write_range_from_buffer(int start, int count, const double* in)
{
    if (start < 0 || count < 0 || get_size() - start < count)
        throw_invalid_argument();
    if (count > 0)
        impl().array().write_range(start, in, count);
}

double* Attribute_stream_of_dbl::contiguous_range(int start, int count)
{
    if (start < 0 || count < 1 || get_size() - start < count)
        throw_invalid_argument();
    Block_array<double>& a = impl().array();
    if ((start >> a.shift()) != ((start + count - 1) >> a.shift()))
        return nullptr;
    return &a[start];
}

void Attribute_stream_of_dbl::insert_xy_pairs(
    int start, const Point_2D* points, int src_start, int count, bool forward, int valid_size)
{
    impl().make_room(start, 2 * count, valid_size);
    Block_array<double>& a = impl().array();
    for (int i = 0; i < count; ++i) {
        const Point_2D& p = points[forward ? src_start + i : src_start + count - 1 - i];
        a[start + 2 * i] = p.x;
        a[start + 2 * i + 1] = p.y;
    }
}

void Attribute_stream_of_dbl::apply_transformation(const Transformation_2D& transformation, int start, int count)
{
    if (start < 0 || count < 0 || (start & 1) != 0 || std::int64_t(start) + 2 * std::int64_t(count) > get_size())
        throw_invalid_argument();
    // Pairs never straddle a block (blocks hold an even count), so each
    // block's run is one contiguous pair array.
    Block_array<double>& a = impl().array();
    int element = start;
    int left = count;
    while (left > 0) {
        const int n = std::min(left, (a.block_size() - (element & a.mask())) / 2);
        auto* pairs = reinterpret_cast<Point_2D*>(&a[element]);
        transformation.transform(pairs, n, pairs);
        element += 2 * n;
        left -= n;
    }
}

} // namespace Vexa_runtimecore::Geometry
