#include "geometry/overlay/isolated_rings.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/topology/ring_separation.h"

#include <algorithm>
#include <numeric>

namespace Vexa_runtimecore::Geometry {

namespace {

// The fewest vertices of a ring worth proving simple.
constexpr int proof_worth = 16;

struct Ring_box
{
    Envelope_2D box;
    int operand;
    int path;
    // Fewer than three vertices: a ring only the topology can settle.
    bool degenerate;
};

// The topology starts every ring it extracts at its lowest vertex (the
// leftmost of the lowest): a ring left out starts there too, so the union
// comes out vertex for vertex as if it had gone through.
void add_ring_from_lowest(Multi_path_impl& rings, const Multi_path_impl& source, int path)
{
    const int start = source.get_path_start(path);
    const int size = source.get_path_size(path);
    int lowest = 0;
    for (int i = 1; i < size; ++i) {
        const Point_2D& xy = source.get_xy_unchecked(start + i);
        const Point_2D& low = source.get_xy_unchecked(start + lowest);
        if (xy.y < low.y || (xy.y == low.y && xy.x < low.x))
            lowest = i;
    }
    std::vector<Point_2D> ring;
    ring.reserve(std::size_t(size));
    for (int i = 0; i < size; ++i)
        ring.push_back(source.get_xy_unchecked(start + (lowest + i) % size));
    rings.insert_path(-1, ring.data(), 0, size, true);
}

} // namespace

bool has_plain_rings(const Geometry& polygon)
{
    if (polygon.get_type() != Geometry_type::Polygon)
        return false;
    const auto& impl = static_cast<const Multi_path_impl&>(*polygon.get_impl());
    // A position not finite is the topology's to refuse.
    return impl.get_fill_rule() == 0 && impl.get_curve_count() == 0
        && polygon.get_description()->get_attribute_count() == 1 && !impl.has_non_finite_xy();
}

bool union_keeps_rings_of(const Geometry& polygon, double tolerance)
{
    if (!has_plain_rings(polygon))
        return false;
    const auto& impl = static_cast<const Multi_path_impl&>(*polygon.get_impl());
    double known_at = 0.0;
    if (impl.get_is_known_simple(0.0, known_at) >= 1)
        return true;
    // A single ring not known simple that the topology would still give
    // back as it is counts as simple too; a ring of a few vertices costs the
    // topology too little to be worth the proof.
    if (impl.get_path_count() != 1 || impl.get_point_count() < proof_worth)
        return false;
    std::vector<Point_2D> ring(static_cast<std::size_t>(impl.get_point_count()));
    impl.query_coordinates_2D(ring.data(), int(ring.size()), 0, int(ring.size()));
    return ring_clearly_simple(ring, tolerance);
}

bool split_isolated_rings(const std::vector<std::shared_ptr<Geometry>>& polygons, const std::vector<char>& simple,
    double margin, Ring_split& split)
{
    const int count = int(polygons.size());
    std::vector<Ring_box> rings;
    for (int i = 0; i < count; ++i) {
        const Geometry& polygon = *polygons[std::size_t(i)];
        const auto& impl = static_cast<const Multi_path_impl&>(*polygon.get_impl());
        for (int p = 0, paths = impl.get_path_count(); p < paths; ++p) {
            Envelope_2D box;
            // A polygon of one straight ring keeps that ring's box as its
            // own: no need to walk the ring's vertices for it.
            if (paths == 1 && impl.get_curve_count() == 0)
                impl.query_loose_envelope_2D(box);
            else
                impl.query_path_envelope_2D(p, box);
            if (box.is_empty())
                continue;
            box.inflate(margin, margin);
            rings.push_back({ box, i, p, impl.get_path_size(p) < 3 });
        }
    }

    // Boxes by their left side: each ring meets only those that start
    // before it ends.
    std::vector<int> order(rings.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
        [&](int a, int b) { return rings[std::size_t(a)].box.xmin < rings[std::size_t(b)].box.xmin; });
    std::vector<char> near(rings.size(), 0);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Ring_box& a = rings[std::size_t(order[k])];
        for (std::size_t m = k + 1; m < order.size(); ++m) {
            const Ring_box& b = rings[std::size_t(order[m])];
            if (b.box.xmin > a.box.xmax)
                break;
            if (a.operand != b.operand && b.box.ymin <= a.box.ymax && a.box.ymin <= b.box.ymax)
                near[std::size_t(order[k])] = near[std::size_t(order[m])] = 1;
        }
    }

    std::vector<int> apart_per_operand(std::size_t(count), 0);
    std::vector<int> rings_per_operand(std::size_t(count), 0);
    bool any_apart = false;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const int operand = rings[r].operand;
        ++rings_per_operand[std::size_t(operand)];
        if (!near[r] && simple[std::size_t(operand)] && !rings[r].degenerate) {
            ++apart_per_operand[std::size_t(operand)];
            any_apart = true;
        } else {
            near[r] = 1;
        }
    }
    if (!any_apart)
        return false;

    split.near.assign(std::size_t(count), nullptr);
    split.apart = std::make_shared<Polygon>();
    auto& apart = static_cast<Multi_path_impl&>(*split.apart->get_impl());
    std::size_t r = 0;
    for (int i = 0; i < count; ++i) {
        const auto& source = static_cast<const Multi_path_impl&>(*polygons[std::size_t(i)]->get_impl());
        const int kept_apart = apart_per_operand[std::size_t(i)];
        const int rings_of_i = rings_per_operand[std::size_t(i)];
        if (kept_apart == 0) {
            split.near[std::size_t(i)] = polygons[std::size_t(i)];
            r += std::size_t(rings_of_i);
            continue;
        }
        std::shared_ptr<Polygon> close;
        if (kept_apart < rings_of_i)
            close = std::make_shared<Polygon>();
        for (const std::size_t end = r + std::size_t(rings_of_i); r < end; ++r) {
            if (near[r])
                static_cast<Multi_path_impl&>(*close->get_impl()).add_path(source, rings[r].path, true);
            else
                add_ring_from_lowest(apart, source, rings[r].path);
        }
        split.near[std::size_t(i)] = std::move(close);
    }
    return true;
}

} // namespace Vexa_runtimecore::Geometry
