#include "geometry/topology/Edit_shape.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/topology/Vertex_sort_buckets.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// From this many vertices on the keys go to their buckets in two steps. One
// scatter into a bucket per vertex writes every key to a random place of an
// array far larger than the second-level cache and counts in a table larger
// than the first: there the sort's time goes to waiting for memory. Two
// scatters, each through a table of about the square root of the count of
// buckets, keep every pass's writes within a few cache lines each. Below
// this count the arrays stay in the second-level cache and the one scatter,
// with fewer instructions, is the faster.
constexpr int two_step_count = 1 << 17;

// Orders one bucket in place. Up to sixteen keys
// (Vertex_sort_buckets::largest_ordered_bucket) std::sort only runs its
// insertion sort, which keeps keys at one key value in their order, as any
// insertion sort does: done here, inline, it spares most buckets the calls.
// Larger buckets still go to std::sort, whose order of such keys is its own
// and is what later passes and stored results were made with.
template <typename Key>
void sort_bucket(Key* first, Key* end)
{
    if (end - first > Vertex_sort_buckets::largest_ordered_bucket) {
        std::sort(first, end);
        return;
    }
    for (Key* next = first + 1; next < end; ++next) {
        if (!(*next < next[-1]))
            continue;
        const Key key = *next;
        Key* at = next;
        do {
            *at = at[-1];
            --at;
        } while (at > first && key < at[-1]);
        *at = key;
    }
}

} // namespace

void Edit_shape::sort_vertices_by_y(int* vertices, int count)
{
    if (count <= 0)
        return;
    const std::size_t n = std::size_t(count);
    // Grown, never shrunk: what is in them is written before it is read.
    Vertex_sort_key* keys = sort_keys_.reserve(n);
    double min_y = get_xy(vertices[0]).y;
    double max_y = min_y;
    // A position set to a NaN or an infinity after loading, which refuses
    // them, has no place in the order: a NaN breaks the comparison the
    // bucket sorts rely on, and either would put a key outside the buckets.
    bool finite = true;
    for (int i = 0; i < count; ++i) {
        const Point_2D xy = get_xy(vertices[i]);
        keys[i] = { xy.y, xy.x, get_path_from_vertex(vertices[i]), vertices[i] };
        min_y = std::min(min_y, xy.y);
        max_y = std::max(max_y, xy.y);
        const bool x_finite = std::isfinite(xy.x);
        const bool y_finite = std::isfinite(xy.y);
        finite = finite & x_finite & y_finite;
    }
    if (!finite)
        throw_invalid_argument();
    const Vertex_sort_buckets bucket(min_y, max_y, count);
    if (!bucket.used()) {
        std::sort(keys, keys + count);
        for (int i = 0; i < count; ++i)
            vertices[i] = keys[i].vertex;
        return;
    }
    // As many buckets as handles over the y range: vertices spread evenly
    // land a few per bucket, and sorting the buckets is cheap. Each key's
    // bucket is computed once. Buckets are gathered into groups of 2^shift
    // consecutive ones (one bucket a group below two_step_count); keys go to
    // their group first and then, within the group, to their bucket, both
    // scatters keeping the keys' order, so that every bucket holds the keys
    // in the order one scatter gives. Most buckets hold one key or none:
    // only those that receive a second are listed to be sorted, so the
    // passes visit keys, not buckets.
    int shift = 0;
    if (count >= two_step_count)
        while ((std::int64_t(1) << (2 * shift)) < count)
            ++shift;
    const int group_count = ((count - 1) >> shift) + 1;
    int* buckets = sort_buckets_.reserve(n);
    int* starts = sort_ends_.reserve(std::size_t(group_count) + 1);
    int* crowded = sort_crowded_.reserve(n / 2 + 1);
    int crowded_count = 0;
    std::fill(starts, starts + group_count + 1, 0);
    Vertex_sort_key* grouped = sort_grouped_.reserve(n);
    if (shift == 0) {
        for (int i = 0; i < count; ++i) {
            const int b = bucket.of(keys[i].y);
            buckets[i] = b;
            if (++starts[b + 1] == 2)
                crowded[crowded_count++] = b;
        }
        for (int b = 0; b < count; ++b)
            starts[b + 1] += starts[b];
        // starts[b] runs from the bucket's start to its end while its keys
        // are written; the bucket's start is then its predecessor's end.
        for (int i = 0; i < count; ++i)
            grouped[starts[buckets[i]]++] = keys[i];
        for (int k = 0; k < crowded_count; ++k) {
            const int b = crowded[k];
            sort_bucket(grouped + (b == 0 ? 0 : starts[b - 1]), grouped + starts[b]);
        }
        for (int i = 0; i < count; ++i)
            vertices[i] = grouped[i].vertex;
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int b = bucket.of(keys[i].y);
        buckets[i] = b;
        ++starts[(b >> shift) + 1];
    }
    for (int g = 0; g < group_count; ++g)
        starts[g + 1] += starts[g];
    // The buckets travel with their keys into the groups; the keys come
    // back from the groups into keys, which the first scatter emptied.
    int* grouped_buckets = sort_grouped_buckets_.reserve(n);
    for (int i = 0; i < count; ++i) {
        const int at = starts[buckets[i] >> shift]++;
        grouped[at] = keys[i];
        grouped_buckets[at] = buckets[i];
    }
    const int per_group = 1 << shift;
    const int mask = per_group - 1;
    int* ends = sort_group_ends_.reserve(std::size_t(per_group) + 1);
    for (int g = 0, first = 0; g < group_count; first = starts[g++]) {
        const int end = starts[g];
        if (end - first < 2) {
            if (end > first)
                keys[first] = grouped[first];
            continue;
        }
        crowded_count = 0;
        std::fill(ends, ends + per_group + 1, 0);
        for (int i = first; i < end; ++i) {
            const int b = grouped_buckets[i] & mask;
            if (++ends[b + 1] == 2)
                crowded[crowded_count++] = b;
        }
        ends[0] = first;
        for (int b = 0; b < per_group; ++b)
            ends[b + 1] += ends[b];
        for (int i = first; i < end; ++i)
            keys[ends[grouped_buckets[i] & mask]++] = grouped[i];
        for (int k = 0; k < crowded_count; ++k) {
            const int b = crowded[k];
            sort_bucket(keys + (b == 0 ? first : ends[b - 1]), keys + ends[b]);
        }
    }
    for (int i = 0; i < count; ++i)
        vertices[i] = keys[i].vertex;
}

} // namespace Vexa_runtimecore::Geometry
