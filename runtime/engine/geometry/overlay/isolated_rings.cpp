#include "geometry/overlay/isolated_rings.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/overlay/ring_vertices.h"
#include "geometry/topology/ring_separation.h"

#include <algorithm>
#include <numeric>

namespace Vexa_runtimecore::Geometry {

namespace {

// The fewest vertices of a ring worth proving simple for every operand.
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
// comes out vertex for vertex as if it had gone through. `xy` is scratch.
void add_ring_from_lowest(Multi_path_impl& rings, const Multi_path_impl& source, int path, std::vector<Point_2D>& xy)
{
    ring_vertices(source, path, xy);
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < xy.size(); ++i) {
        const Point_2D& p = xy[i];
        const Point_2D& low = xy[lowest];
        if (p.y < low.y || (p.y == low.y && p.x < low.x))
            lowest = i;
    }
    std::rotate(xy.begin(), xy.begin() + std::ptrdiff_t(lowest), xy.end());
    rings.insert_path(-1, xy.data(), 0, int(xy.size()), true);
}

// A polygon of one short plain ring, which the union does not prove simple
// up front: most such rings meet others, and the proof would be wasted on
// them. Apart, the proof saves the ring its way through the topology.
bool worth_proving_when_apart(const Geometry& polygon)
{
    if (!has_plain_rings(polygon))
        return false;
    const auto& impl = static_cast<const Multi_path_impl&>(*polygon.get_impl());
    return impl.get_path_count() == 1 && impl.get_point_count() >= 3 && impl.get_point_count() < proof_worth;
}

bool known_simple(const Multi_path_impl& impl)
{
    double known_at = 0.0;
    return impl.get_is_known_simple(0.0, known_at) >= 1;
}

// A single ring not known simple that the topology would still give back
// as it is counts as simple too; a ring of a few vertices costs the
// topology too little to be worth the proof.
bool worth_proving(const Multi_path_impl& impl)
{
    return impl.get_path_count() == 1 && impl.get_point_count() >= proof_worth;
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

bool union_may_keep_rings_of(const Geometry& polygon)
{
    if (!has_plain_rings(polygon))
        return false;
    const auto& impl = static_cast<const Multi_path_impl&>(*polygon.get_impl());
    return known_simple(impl) || worth_proving(impl);
}

bool union_keeps_rings_of(const Geometry& polygon, double tolerance)
{
    if (!has_plain_rings(polygon))
        return false;
    const auto& impl = static_cast<const Multi_path_impl&>(*polygon.get_impl());
    if (known_simple(impl))
        return true;
    if (!worth_proving(impl))
        return false;
    std::vector<Point_2D> ring(static_cast<std::size_t>(impl.get_point_count()));
    impl.query_coordinates_2D(ring.data(), int(ring.size()), 0, int(ring.size()));
    return ring_clearly_simple(ring, tolerance);
}

bool every_ring_meets_another(const std::vector<std::shared_ptr<Geometry>>& polygons, double margin)
{
    // The boxes split_isolated_rings takes for such rings: the polygons'
    // own, grown by the margin.
    std::vector<Envelope_2D> boxes;
    boxes.reserve(polygons.size());
    for (const auto& polygon : polygons) {
        const auto& impl = static_cast<const Multi_path_impl&>(*polygon->get_impl());
        if (impl.get_path_count() != 1 || impl.get_curve_count() != 0)
            return false;
        Envelope_2D box;
        impl.query_loose_envelope_2D(box);
        if (box.is_empty())
            return false;
        box.inflate(margin, margin);
        boxes.push_back(box);
    }
    const auto meet = [](const Envelope_2D& a, const Envelope_2D& b) {
        return b.xmin <= a.xmax && a.xmin <= b.xmax && b.ymin <= a.ymax && a.ymin <= b.ymax;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        bool met = false;
        for (std::size_t j = 0; j < boxes.size() && !met; ++j)
            met = j != i && meet(boxes[i], boxes[j]);
        if (!met)
            return false;
    }
    return true;
}

bool split_isolated_rings(const std::vector<std::shared_ptr<Geometry>>& polygons, const std::vector<char>& simple,
    double margin, Ring_split& split)
{
    const int count = int(polygons.size());
    // Only the rings of simple operands, or of those proven so below, are
    // kept apart: with neither (polygons with holes, not known simple)
    // there is no ring to look for, and no box worth taking.
    bool candidate = false;
    for (int i = 0; i < count && !candidate; ++i)
        candidate = simple[std::size_t(i)] != 0 || worth_proving_when_apart(*polygons[std::size_t(i)]);
    if (!candidate)
        return false;
    std::vector<Ring_box> rings;
    std::vector<Point_2D> xy;
    for (int i = 0; i < count; ++i) {
        const Geometry& polygon = *polygons[std::size_t(i)];
        const auto& impl = static_cast<const Multi_path_impl&>(*polygon.get_impl());
        // The rings of a simple polygon are straight and finite: their boxes
        // come from one copy of each ring.
        const bool plain = simple[std::size_t(i)] != 0;
        for (int p = 0, paths = impl.get_path_count(); p < paths; ++p) {
            Envelope_2D box;
            // A polygon of one straight ring keeps that ring's box as its
            // own: no need to walk the ring's vertices for it.
            if (paths == 1 && impl.get_curve_count() == 0) {
                impl.query_loose_envelope_2D(box);
            } else if (plain) {
                ring_vertices(impl, p, xy);
                box.set_from_points(xy.data(), int(xy.size()));
            } else {
                impl.query_path_envelope_2D(p, box);
            }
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

    // A short ring apart is proven at the margin, which is no less than the
    // tolerance the topology would work at: a ring plainly simple there is
    // plainly simple at the tolerance too. Taking rings out of the
    // topology's input can move a crossing of the rings left in by a unit
    // in the last place, so the short rings proven here are taken out only
    // when nothing is left in: many small polygons apart, as those an
    // auto-complete fills the gaps between, then need no topology at all.
    std::vector<char> keeps(simple);
    bool proven = false;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const int operand = rings[r].operand;
        const Geometry& polygon = *polygons[std::size_t(operand)];
        if (near[r] || keeps[std::size_t(operand)] || rings[r].degenerate || !worth_proving_when_apart(polygon))
            continue;
        ring_vertices(static_cast<const Multi_path_impl&>(*polygon.get_impl()), 0, xy);
        keeps[std::size_t(operand)] = ring_clearly_simple(xy, margin);
        proven = proven || keeps[std::size_t(operand)];
    }
    if (proven) {
        const auto left_in = [&](const Ring_box& ring) {
            return near[std::size_t(&ring - rings.data())] || !keeps[std::size_t(ring.operand)] || ring.degenerate;
        };
        if (std::any_of(rings.begin(), rings.end(), left_in))
            keeps = simple;
    }

    std::vector<int> apart_per_operand(std::size_t(count), 0);
    std::vector<int> rings_per_operand(std::size_t(count), 0);
    // Vertices kept apart, and those of near rings by operand: the rings
    // are copied into polygons sized for them once.
    int apart_vertices = 0;
    std::vector<int> near_vertices(std::size_t(count), 0);
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const int operand = rings[r].operand;
        const int size = static_cast<const Multi_path_impl&>(*polygons[std::size_t(operand)]->get_impl())
                             .get_path_size(rings[r].path);
        ++rings_per_operand[std::size_t(operand)];
        if (!near[r] && keeps[std::size_t(operand)] && !rings[r].degenerate) {
            ++apart_per_operand[std::size_t(operand)];
            apart_vertices += size;
        } else {
            near[r] = 1;
            near_vertices[std::size_t(operand)] += size;
        }
    }
    if (apart_vertices == 0)
        return false;

    split.near.assign(std::size_t(count), nullptr);
    split.apart = std::make_shared<Polygon>();
    auto& apart = static_cast<Multi_path_impl&>(*split.apart->get_impl());
    apart.reserve(apart_vertices);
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
        if (kept_apart < rings_of_i) {
            close = std::make_shared<Polygon>();
            static_cast<Multi_path_impl&>(*close->get_impl()).reserve(near_vertices[std::size_t(i)]);
        }
        for (const std::size_t end = r + std::size_t(rings_of_i); r < end; ++r) {
            if (!near[r]) {
                add_ring_from_lowest(apart, source, rings[r].path, xy);
                continue;
            }
            auto& rings_near = static_cast<Multi_path_impl&>(*close->get_impl());
            // A simple polygon's rings are positions alone: one copy of
            // them says all the path would.
            if (simple[std::size_t(i)]) {
                ring_vertices(source, rings[r].path, xy);
                rings_near.insert_path(-1, xy.data(), 0, int(xy.size()), true);
            } else {
                rings_near.add_path(source, rings[r].path, true);
            }
        }
        split.near[std::size_t(i)] = std::move(close);
    }
    return true;
}

} // namespace Vexa_runtimecore::Geometry
